#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "framework/IFileConvertCore.h"
#include "platform/fs/WriteRecord.h"
#include "platform/regexp/RegExp.h"
#include "platform/vb/Variant.h"
#include "support/cFileSelection.h"
#include "support/cSkippedEntries.h"

class cB13ConvertCommon;
class cFileTimeStamp;
class cFileUtilities;
class cGroupItem;
class cPrivateProfile;

// The file conversion core: copies the data folders of the old installation into the program
// folder and converts its settings files, one step (Do...) per folder or group of settings files.
//
// Every step runs through one frame (RunStep): the edition guard, the entry line under its tag,
// the error trap with its error block, the count line and the end of the secondary progress.
// The engine below is what the steps share: selection of files from the old installation's
// inventory by pattern, the copy and conversion decisions, copies that keep the time stamp, the
// processed-file lists, and the re-rooting of old installation paths found in settings values.
//
// The core refers to databases, progress, inventory and lists that belong to its driver; it owns
// only its tools.
class cB13FileConvertCore : public IFileConvertCore {
public:
    cB13FileConvertCore();
    ~cB13FileConvertCore() override;
    cB13FileConvertCore(const cB13FileConvertCore&) = delete;
    cB13FileConvertCore& operator=(const cB13FileConvertCore&) = delete;

    void ApplicationName(const std::string& name) override { applicationName_ = name; }
    // The source installation folder as the inventory's paths begin with it, no trailing "/".
    void OldApplicationPath(const std::string& folder) override { oldApplicationPath_ = folder; }
    void OldApplicationFiles(std::shared_ptr<cGroupItems> inventory) override { inventory_ = std::move(inventory); }
    void ProcessedOldFiles(std::shared_ptr<cProcessedFiles> list) override { processedOld_ = std::move(list); }
    // A new list starts a new run: no destination of it is taken yet.
    void ProcessedNewFiles(std::shared_ptr<cProcessedFiles> list) override;
    void OldDatabase(jet::Database* db) override { oldDb_ = db; }
    void NewDatabase(jet::Database* db) override { newDb_ = db; }
    void OldMailDatabase(jet::Database* db) { oldMailDb_ = db; }
    void NewMailDatabase(jet::Database* db) { newMailDb_ = db; }
    void ConvertDatabase(jet::Database* db) override { convertDb_ = db; }
    void ProcessProgress(std::shared_ptr<cProcessProgress> progress) override { progress_ = std::move(progress); }
    // Handed on to the file utilities, which name the converted marker with it.
    void VersionMark(const std::string& mark) override;
    // Copy files even when the destination is as new, convert settings files even when marked.
    void ForceOverride(bool force) override { forceOverride_ = force; }
    void ConvertEdition(std::int32_t edition) override;
    std::int32_t ConvertEdition() const override;
    // Tested before each file.
    void Abort(bool abort) override { abort_ = abort; }
    // Where files go: the running program's folder unless a driver names another.
    void ProgramFolder(const std::string& folder);
    const std::string& ProgramFolder() const { return programFolder_; }

    bool DoSystem() override;
    bool DoDraw(bool exclusion) override;
    bool DoHtml(bool exclusion) override;
    bool DoIcon() override;
    bool DoPlan() override;
    bool DoOutput() override;
    bool DoReins() override;
    bool DoAgent() override;
    bool DoJpeg(bool exclusion) override;
    bool DoTemp(bool exclusion) override;
    bool DoPlacement() override;
    bool DoAdv() override;
    bool DoSns() override;
    bool DoPlugin() override;
    bool DoDb() override;
    bool DoDyn(bool exclusion) override;
    bool DoInquiry() override;
    bool DoFileManager() override;
    bool DoCustFileManager() override;
    bool DoZipup() override;
    bool DoMail() override;
    bool DoLog() override;

    // Settings converters of the old b_system folder (src/fileconvert/settings), run by DoSystem.
    bool DoSysCfg();
    bool DoSysDat();
    bool DoSysHp();
    bool DoSysInf();
    // Column settings files (b_syscol<suffix>.ini); the property grids become grid layout files.
    bool DoSysCol();
    bool DoSysEnv();
    bool DoSysMail();
    bool DoWinDat();
    bool DoSysEgg();
    bool DoSysExp();
    bool DoSysStep();
    // Kind 0 search conditions, 1 fixed keys, 2 schedules.
    bool DoSearchCondition(std::int32_t kind);
    // The key of the section of the B_SysDat.ini beside the file at path: a text (default "")
    // when kind is a number other than 0, else an integer (default 1). Empty when that file does
    // not exist or on an error (a kind that is no number, for one), whose block is written.
    vb::Variant DoSysDatToSysEnv(const std::string& path, const std::string& section, const std::string& key,
                                 const std::string& kind);
    // The text without the image, plan, photo and video placeholders of a property page; unless
    // keepAreas is set, the land and building area placeholders become their "㎡(坪)" forms.
    static std::string RemoveImagePlaceholders(std::string_view text, bool keepAreas);
    // Flyer definition files (*.adv) anywhere below the old installation, decided by date.
    bool DoAdvDoc();
    // CSV output setting files: every one of the old installation (no path), or the one named.
    bool DoCsvOutput(const std::string& path);
    // Files copied as they are yet reported as converted: window positions below b_system, the
    // panorama file of that name directly in b_system, map files below b_system and search form
    // states anywhere, whose path ends in the given text (its "." matches any character).
    bool DoSysWinPos();
    bool DoSysGoPano(const std::string& shownName, const std::string& fileName);
    bool DoSysMapple(const std::string& shownName, const std::string& fileNameEnd);
    bool DoSearchFormState(const std::string& shownName, const std::string& fileNameEnd);
    // The new image kind code of an old one; "999" for a text that is no old code.
    static std::string ConvertImageKindCode(std::string_view code);
    // The list without the sort columns that the new version no longer has for the kind.
    static std::string RemoveSortItemColumns(std::string_view list, std::int16_t kind);

    // Folder steps that other steps run: the image folders of b_html and b_jpeg (file pattern and
    // folder filter behind the escaped source folder; no filter searches the whole inventory),
    // b_html/option with the stock style text appended to its content.css, and the single files
    // at the top of the old installation that the settings chain copies.
    bool DoImages(const std::string& pattern, const std::string& captionName, const std::string& filter);
    bool DoHtmlOptions();
    // True when text was appended: the style text of the work database, in the file's own
    // encoding, unless the file already carries it.
    bool AppendContentCss(const std::string& destination);
    bool DoDyn_srv();
    bool DoTwitter();
    // An empty file at the path, replacing one that is there. A path that the run may not write
    // (a link into the old installation or to no file, a file another write of the run made) is
    // left as it is and named in the result report; every other failure is ignored.
    void CreateEmptyFile(const std::string& path);
    // The old placeholders of a design template (kind 1 the first pair, 2 both) or of an SNS or
    // tweet template (kind 0 the "@" pairs, any other the "%" pairs) replaced in the copied file;
    // only their bytes change, and the file gets the source's time stamp back.
    void FixDesignTemplatePlaceholders(const std::string& source, const std::string& target, std::int16_t kind);
    void FixPlaceholderNames(const std::string& source, const std::string& target, std::int16_t kind);

    // "[" total " 個中 " done " 個まで処理完了] "
    static std::string ProgressPrefix(std::int32_t total, std::int32_t done);

    // Whether a folder of the old installation, by its path below it ("" the installation folder
    // itself), holds files the steps copy: the installation folder, and its data folders (an
    // optional "b_" or "t_" and a data folder's name, in any case) with every folder below them.
    // Elsewhere (backups, archives, the user's own folders) a step takes a file only by its name,
    // so the free-space check leaves those folders out.
    static bool IsDataFolder(std::string_view relativeFolder);

    // The files of the tree (the inventory when none is given) whose path matches the pattern,
    // case ignored, in tree order; each one's Tag holds the texts of its first match's groups.
    // None when nothing matches.
    std::shared_ptr<cFileSelection> FindFiles(const std::string& pattern, const cGroupItems* tree = nullptr);
    // The settings files below the old installation that match the pattern, as FindFiles finds
    // them. A folder found where the pattern names a file is left out as a settings file that
    // cannot be read: a warning line, and the result report names it.
    std::shared_ptr<cFileSelection> FindSettingsFiles(std::string_view member, const std::string& pattern);
    // The destination of a file found below the source folder: the program folder and the path
    // below the source folder, each folder that exists in another case taken as it is.
    std::string DestinationOf(const std::string& tag) const;

    // True when the file is to be left alone: the source is gone (a warning line), it is a
    // Thumbs.db, the list check finds it processed, another file took the destination in this run
    // (see TakenByAnother), or the destination is as new as the source and overwrite is off
    // (registered with Action 0). Creates the destination's folder.
    bool ShouldSkipCopy(const std::string& source, const std::string& destination, bool overwrite, bool checkList);
    // True when the settings file is to be left alone: the source is gone (a warning line),
    // another file took the destination in this run, the list check finds it processed, or the
    // destination carries the converted marker and
    // overwrite is off (registered with Action 0). Creates the destination's folder.
    bool ShouldSkipIniConversion(const std::string& source, const std::string& destination, bool overwrite,
                                 bool checkList);
    // Whether the source path is in the list of processed source files.
    bool IsAlreadyProcessed(const std::string& source, bool ownFolderOnly);
    // Copies the file over the destination in one step (written beside it, then renamed over it,
    // so a failed copy leaves the old destination as it was), with the source's last-write time,
    // writable. False, with a warning line, when the source vanished before the copy; a source
    // that is the destination itself is refused with error 17; every other failure is raised with
    // a text that names the source (and says so when it could not be read).
    bool CopyFileKeepStamp(const std::string& source, const std::string& destination, bool registerFile);
    // Gives the destination the source's last-write time and makes it writable; failures raise.
    bool CopyTimeStamp(const std::string& source, const std::string& destination);
    // Records the pair in the processed-file lists (each once; the first registration stays) and
    // the destination as taken in this run. The size, when given, is both files' (a copy's).
    void RegisterProcessed(const std::string& source, const std::string& destination, std::int16_t action,
                           std::optional<std::uintmax_t> size = {});

    // A path of the old installation re-rooted onto the program folder: a value below the chosen
    // old folder keeps its part below it; otherwise the first folder named like an installation
    // folder is taken as the old root. A network path keeps its server and share and only the
    // installation folder's name changes. Any other value comes back unchanged.
    std::string TestReplacementDefaultPath(const std::string& path);
    // The same for a value whose part below the installation folder matches the tail pattern
    // (beginning with a separator and holding one group, the part kept); unchanged otherwise.
    std::string ReplacementDefaultPath(const std::string& path, const std::string& tailPattern);

protected:
    // How a step's work ended; Done carries the number of files handled and the name its count
    // line gives when that is not the step's own.
    struct StepEnd {
        enum class Kind { Done, NothingToDo, Aborted };
        Kind kind;
        std::int32_t count = 0;
        std::string countName = {};
        static StepEnd Done(std::int32_t count, std::string countName = {}) {
            return {Kind::Done, count, std::move(countName)};
        }
        static StepEnd NothingToDo() { return {Kind::NothingToDo}; }
        static StepEnd Aborted() { return {Kind::Aborted}; }
    };
    // What happened to one file, for the progress description.
    // PassedOver moves the bar without a description.
    enum class FileOutcome { Skipped, Copied, Converted, PassedOver };

    // The frame of every step: error 17 to the caller when the edition code is 0; the tag line;
    // a write fence around the old installation (no write of the step lands there, whichever
    // link leads there) and the record of the run's writes kept; the work with its errors
    // trapped. Done writes the count line; an error writes its block; both end the secondary
    // progress. The nothing-to-do exit answers True and the abort exit
    // False, both without that ending.
    // afterError, when given, follows the error block with lines of the step's own. A step that
    // names its argument writes entryLine in place of its tag line.
    bool RunStep(std::string_view member, const std::function<StepEnd()>& work,
                 const std::function<void(long, const std::string&, const std::string&)>& afterError = {},
                 const std::string& entryLine = {});
    // Runs the work with its errors trapped: an error is kept as the current one, its block
    // written under the tag and afterError called; false then.
    static bool Trapped(const std::string& tag, const std::function<void()>& work,
                        const std::function<void(long, const std::string&, const std::string&)>& afterError = {});
    static std::string Tag(std::string_view member);
    // True when the file exists but may not be read: taken as missing or empty, it would pass for
    // a file without content.
    static bool Unreadable(const std::string& path);
    bool Aborted() const { return abort_; }
    bool Overwrite() const { return forceOverride_; }

    void BeginSecondary(const std::string& caption);
    void EndSecondary();
    // The file's line in the description and the bar at done / total.
    void ReportFile(std::int32_t total, std::int32_t done, const std::string& source, FileOutcome outcome);

    const std::string& OldApplicationPath() const { return oldApplicationPath_; }
    const std::string& ApplicationName() const { return applicationName_; }
    cGroupItems* Inventory() const { return inventory_.get(); }
    cProcessProgress* Progress() const { return progress_.get(); }
    jet::Database* OldDb() const { return oldDb_; }
    jet::Database* NewDb() const { return newDb_; }
    jet::Database* ConvertDb() const { return convertDb_; }
    cFileUtilities& Utilities() { return *utilities_; }
    cPrivateProfile& Profile() { return *profile_; }
    cFileTimeStamp& TimeStamp() { return *timeStamp_; }
    regexp::RegExp& Regex() { return *regex_; }

    // Settings converters. Each states its files and sections; ConvertSettings runs the frame
    // shared by all of them: file search, seeding, skip test, per-file conversion, converted
    // marker, registration and progress.
    struct SettingsFile {
        std::string source;
        std::string destination;
        std::shared_ptr<cGroupItems> model;  // fresh for each file
        // False when the new installation had no such file: it starts as a copy of the old one,
        // so no section of the old file is lost, and has no keys of its own to add.
        bool newFileExisted = true;
        // Set by a conversion whose result went to other files, which it marked and registered:
        // the destination is then neither marked nor registered.
        bool convertedElsewhere = false;
    };
    struct SettingsConverter {
        std::string_view member;        // names the tag and, unless countName is given, the count line
        std::string caption;            // "コンバート中 → ..."
        std::string pattern;            // behind the escaped source folder; its groups give the relative path
        std::string countName = {};
        std::string_view stockFile = {};  // below the program folder: seeds destinations that are missing
        bool byDate = false;              // decide by time stamp (no list check) instead of by the marker
        std::function<void(SettingsFile&)> convert;  // the file's sections, in their order
        // Files given instead of searched (none: nothing to do); each converted where it lies, and
        // never twice, whatever the overwrite mode.
        std::function<std::shared_ptr<cFileSelection>()> givenFiles = {};
        // Before the skip test; answers false to leave the file alone. It may say that the file's
        // result goes elsewhere (convertedElsewhere), so that no destination is started for it.
        std::function<bool(SettingsFile&)> beforeFile = {};
    };
    bool ConvertSettings(const SettingsConverter& converter);
    // A converter that copies the files of the pattern as they are, keeping their time stamps,
    // and reports them as converted.
    bool CopyConverted(std::string_view member, const std::string& caption, const std::string& pattern,
                       const std::string& entryLine);
    // A settings converter that only merges these sections as they are.
    bool ConvertSections(std::string_view member, std::string caption, std::string pattern,
                         std::vector<std::string_view> sections);
    // Sections merged as they are (old keys first, then the keys only the new file has).
    void MergeSections(SettingsFile& file, std::initializer_list<std::string_view> sections);
    // A section merged with rules: the old keys loaded, the rules applied to the section, the keys
    // only the new file has added, the new file's section replaced.
    void MergeEdited(SettingsFile& file, std::string_view section, const std::function<void(cGroupItem&)>& rules);
    // Where a settings file goes: its path below the program folder, each name matched without
    // regard to case, so the new installation's own file is the one converted.
    std::string SettingsDestinationOf(const std::string& tag) const;

    // Folder copiers. Each states its folder, its selection and its exceptions; CopyFolder runs
    // the template they share: exclusion, folder test, the folder made in the program folder,
    // caption, file search, and per file the abort test, skip test, copy with registration and
    // progress; then the count line.
    struct LeaveOut {
        // Quietly: before the skip test, no description (the bar still moves). Described: before
        // the skip test, described as left out. InsteadOfCopy: only when the skip test would copy.
        enum class Kind { No, Quietly, Described, InsteadOfCopy };
        Kind kind = Kind::No;
        std::string line = {};  // debug line, when not empty
    };
    struct FolderCopy {
        std::string_view member;                 // names the tag and the count line
        std::optional<std::string> folderTest = {};  // behind the escaped source folder; none: no test
        std::string caption = {};                    // "コピー中 → ..."
        std::string pattern = {};                    // behind the escaped source folder; its groups give the relative path
        std::string_view makeFolder = {};        // made below the program folder once the folder test passed
        bool listCheck = true;                   // skip files an earlier step of the run handled
        bool excluded = false;                   // the run's exclusion option: True at once
        bool namesFileOnError = false;           // the error block is followed by "ERR_FILE:" and the file
        std::function<LeaveOut(const std::string& destination)> leaveOut = {};
        std::function<void(const std::string& source, const std::string& destination)> afterCopy = {};
        std::array<std::string_view, 2> timing = {};  // debug labels of the milliseconds before and after a copy
    };
    bool CopyFolder(const FolderCopy& copy);
    // The template's work inside a step's frame, from the folder test on.
    StepEnd CopyFolderWork(const FolderCopy& copy);
    // From the caption on.
    StepEnd CopyFolderFiles(const FolderCopy& copy);
    // While it stands, the run's writes are recorded as the conversion of the file `source`, of the
    // old installation or (`inPlace`) converted where it lies.
    fsys::WriteRecord::Keeping Converting(const std::string& source, bool inPlace = false) {
        return fsys::WriteRecord::Keeping(written_, source, inPlace);
    }
    // The per-file loop over files found.
    StepEnd CopyFiles(const FolderCopy& copy, const cFileSelection& files);
    // The count line and the end of the progress of a copy run inside another step; False after an abort.
    bool FinishInnerCopy(std::string_view name, const StepEnd& end);
    // Whether a folder of the inventory matches the test behind the escaped source folder. A file
    // directly in the source folder whose whole name matches it instead holds nothing to copy: it
    // is named in a warning line and in the result report, and listed as not copied.
    bool FolderFound(const std::string& test);
    void MakeProgramSubfolder(std::string_view relative);
    std::string SourcePattern(std::string_view pattern) const;
    // The second warning of a step that names its file: "ERR_FILE:" and the file in hand.
    void NameFileOfError(long number, const std::string& description, const std::string& source);

private:
    void DataBaseCopy(const std::string& pattern, const std::string& captionName);
    // True when the destination, its ".." names resolved, does not lie below the program folder.
    bool OutsideProgramFolder(const std::string& destination) const;
    bool LeftOutside(const std::string& source, const std::string& destination) const;
    // True when the destination is left as it is, and the file behind it too: it is a symbolic
    // link to no file, or a write to it lands in the old installation, which is never written,
    // through its own link or a link to a folder on its way (as the fence of RunStep judges it).
    // Named in a warning line and in the result report; the source is listed with Action -1.
    // A link to a file or folder elsewhere is written through, so the new version reads what the
    // run wrote.
    bool LinkLeftAlone(const std::string& source, const std::string& destination);
    // True when another write of this run landed where a write to the destination lands (as the
    // record of the run's writes judges it): folders whose names differ only in letter case meet in
    // one destination, which resolves folders without regard to case, and a link of the new
    // installation may lead one destination onto another. The first write keeps the file; this
    // source stays where it is, named in a warning line and in the result report, and listed with
    // Action -1. (Files whose names differ in case are two files here, as they are two
    // destinations.) An empty source stands for a file the step writes of its own.
    // `madeFolder`: the destination lies in a folder this run made, which holds no link.
    bool TakenByAnother(const std::string& source, const std::string& destination, bool madeFolder = false);
    // A file of the old installation left where it is: listed with Action -1 and named (or the
    // path given in its place) in the result report under the reason.
    void LeaveNotCopied(cSkippedEntries::Kind why, const std::string& source, const std::string& named = {});
    void EnsureFolderOf(const std::string& destination);
    // True when the destination lies directly in a folder EnsureFolderOf made in this run.
    bool InMadeFolder(const std::string& destination) const;
    // The value's part below the chosen old folder ("" or beginning with a separator) when the
    // value starts with that folder; false otherwise.
    bool BelowOldFolder(const std::string& path, std::string& rest) const;
    // The re-rooted value, or false when it does not point into an installation folder.
    bool Reroot(const std::string& path, const std::string& tailPattern, std::string& result);

    std::unique_ptr<regexp::RegExp> regex_;
    std::unique_ptr<cB13ConvertCommon> common_;
    std::unique_ptr<cFileUtilities> utilities_;
    std::unique_ptr<cFileTimeStamp> timeStamp_;
    std::unique_ptr<cPrivateProfile> profile_;

    std::string applicationName_;
    std::string oldApplicationPath_;
    std::string programFolder_;
    // The last folder below the program folder that DestinationOf resolved, and its resolution.
    struct ResolvedFolder {
        std::string folder, path;
    };
    mutable ResolvedFolder resolved_;
    std::string ensuredFolder_;  // the last folder EnsureFolderOf found or made
    std::unordered_set<std::string> madeFolders_;  // the folders EnsureFolderOf made, as written on disk
    // The destination ShouldSkipCopy last found missing, or passed in a folder this run made.
    std::string newDestination_;
    std::shared_ptr<cGroupItems> inventory_;
    std::shared_ptr<cProcessedFiles> processedOld_;
    std::shared_ptr<cProcessedFiles> processedNew_;
    // Every write of the run's steps, by where it landed and under the old file it converts.
    fsys::WriteRecord written_;
    std::shared_ptr<cProcessProgress> progress_;
    jet::Database* oldDb_ = nullptr;
    jet::Database* newDb_ = nullptr;
    jet::Database* oldMailDb_ = nullptr;
    jet::Database* newMailDb_ = nullptr;
    jet::Database* convertDb_ = nullptr;
    bool forceOverride_ = false;
    bool abort_ = false;
    std::string fileInHand_;  // the source a folder copier is handling, for its error lines
};
