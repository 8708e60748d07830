#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IUserInterface.h"

class IConverterServices;
class IConvertProcessWindow;
class IDbConnections;
class cFolderDialog;
class cGroupItems;
class cProcessProgress;

// What the test window's logic needs of its window.
class IConvertTestView {
public:
    virtual ~IConvertTestView() = default;

    virtual ui::WindowHandle Handle() const = 0;
    // The state changed: show it.
    virtual void Refresh() = 0;
    // True: the window is disabled and shows the hourglass. False: enabled, brought to the
    // front, the default pointer.
    virtual void SetBusy(bool busy) = 0;
    // Scans the folder into the inventory through the scan window (shown and unloaded here).
    virtual bool SearchSource(const std::string& folder, std::shared_ptr<cGroupItems>& inventory) = 0;
    // Shows the progress window for a run; its abort calls ownerAbort.
    virtual std::unique_ptr<IConvertProcessWindow> ShowProgress(std::function<void()> ownerAbort) = 0;
};

// What the test window takes from the program; tests hand in their own folder and services.
struct ConvertTestEnvironment {
    // Where the new installation is and the run log goes.
    std::string programFolder;
    // Creates the connections and the two conversion cores of a single run, and serves the
    // converters chosen from the edition menu.
    std::shared_ptr<IConverterServices> services;

    static ConvertTestEnvironment System();
};

// One row of a list view: its key, its text, its tick.
struct ConvertTestRow {
    std::string key;
    std::string text;
    bool ticked = false;
};

// A file of the clicked folder: name, full path, size in bytes.
struct ConvertTestFile {
    std::string name;
    std::string path;
    std::string size;
};

// Everything the test window shows.
struct ConvertTestState {
    enum class List { None, Database, Files };

    int edition = -1;  // checked item of the edition menu: 0 older, 1 newer product line
    int type = -1;     // checked item of the type menu: 0 standalone, 1 multi-shop
    List list = List::None;
    std::string sourcePath;                 // the status bar
    std::vector<ConvertTestRow> folders;    // the tree: key = folder path, text = path and file count
    std::vector<ConvertTestFile> files;     // files of the clicked folder
    std::vector<ConvertTestRow> rows;       // entries of the chosen conversion list, with their ticks
    std::string resultText;                 // result of the item being converted
    bool busy = false;
};

// The developer test window's logic: edition and user-context choice, scan of a source folder,
// its folders and files, the two conversion lists, and single runs of the ticked tables or data
// folders straight on the conversion cores. The window calls its handlers and shows `State()`.
class cConvertTest {
public:
    static constexpr const char* Caption = "ConverterTest";
    static constexpr const char* NoConverter = "Converter Is Nothing!";

    cConvertTest(IConvertTestView& view, ConvertTestEnvironment environment);
    ~cConvertTest();
    cConvertTest(const cConvertTest&) = delete;
    cConvertTest& operator=(const cConvertTest&) = delete;

    const ConvertTestState& State() const { return state_; }
    const std::shared_ptr<cGroupItems>& SourceInventory() const { return sourceInventory_; }
    const std::shared_ptr<cGroupItems>& ConvertLists() const { return convertLists_; }
    bool AbortRequested() const { return abortRequested_; }
    cFolderDialog& FolderDialog() { return *folderDialog_; }

    // Window events.
    void Load();
    void Unload();
    void ChooseEdition(int index);
    void ChooseType(int index);
    void Browse();
    void NodeClick(const std::string& key);
    void ChooseList(ConvertTestState::List list);
    void SetTick(std::size_t row, bool ticked);
    void Backup();
    void Compact();
    // Converts the ticked entries of the shown list, one by one.
    void Convert();
    // Called by the progress window: the run stops before its next item.
    void Abort();

    // Whether a folder run from source into the program folder would copy a tree onto itself:
    // the two are one folder, or one lies inside the other.
    static bool Overlaps(const std::string& source, const std::string& programFolder);

private:
    void RunFolders(IDbConnections& db, const std::shared_ptr<cProcessProgress>& progress);
    void RunTables(IDbConnections& db, const std::shared_ptr<cProcessProgress>& progress);
    // Runs one item: the report emptied, the step when ticked, the result text shown.
    void RunItem(const std::shared_ptr<cProcessProgress>& progress, const std::string& key, bool ticked,
                 const std::function<void()>& step);
    std::int32_t CheckedEdition() const;

    IConvertTestView& view_;
    ConvertTestEnvironment env_;
    ConvertTestState state_;
    std::unique_ptr<cFolderDialog> folderDialog_;
    std::shared_ptr<cGroupItems> sourceInventory_;
    std::shared_ptr<cGroupItems> convertLists_;
    bool abortRequested_ = false;
};
