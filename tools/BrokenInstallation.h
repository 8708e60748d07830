#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installgen {

// Breaks a written old installation (version 6) in one of the ways shops' installations are found
// broken, for the tests that convert it anyway and the demo.
class BrokenInstallation {
public:
    enum class Fault {
        TruncatedDatabase,  // the main database cut off in the middle
        GarbageDatabase,    // the mail database overwritten with bytes that are no database
        WrongPassword,      // the main database locked with another password
        MissingTable,       // the main database without its station table
        MissingField,       // the main database's counters without the building counter
        BadSettingsFile,    // an environment settings file with bytes that are no CP932 and a 100 kB line
        EmptyFile,          // the information settings file with no byte
        UnreadableFile,     // a picture that no one but the superuser may read
        LinkLoop,           // links in the picture folders that lead back into them
        OddNames,           // data and settings files whose names hold quotes, ".." and "%"
        PipeForFile,        // a settings file replaced by a named pipe that no one writes to
        LeftOut,            // a link, a pipe, a folder nested deeper than any walk goes and a settings
                            // file that no one but the superuser may read, all at once
        MarkedSettingsFile, // the information settings file saved as UTF-8 with a byte-order mark
        FolderForFile,      // a settings file replaced by an empty folder of its name
        FreedPageInUse,     // the main database's free list naming the station table's page too
    };

    // The faults and their names on the generator's command line, in the order above.
    static const std::vector<std::pair<Fault, std::string_view>>& Names();
    static std::optional<Fault> Parse(std::string_view name);
    static std::string_view Name(Fault fault);

    // The files that some faults concern, relative to the installation's folder.
    static constexpr const char* kBadSettingsFile = "b_system/b_sysenv.ini";
    static constexpr const char* kEmptyFile = "b_system/b_sysinf.ini";
    static constexpr const char* kUnreadableFile = "b_jpeg/photos/a.jpg";
    static constexpr const char* kPipeFile = "b_system/B_SysCfg.ini";
    static constexpr const char* kMarkedSettingsFile = "b_system/b_sysinf.ini";
    static constexpr const char* kFolderForFile = "b_system/b_sysegg.ini";
    static constexpr const char* kLeftOutLink = "b_jpeg/photos/back";
    // kDeepFolders folders d1/d2/... below this one, with a file in the deepest.
    static constexpr const char* kDeepFolder = "b_html";
    static constexpr int kDeepFolders = 70;
    // The files with odd names that OddNames adds.
    static const std::vector<std::string>& OddFiles();

    // Breaks the old installation in `folder`, which WriteOld wrote.
    static void Break(const std::string& folder, Fault fault);
    // Names the first page of a table of a database file in its free list as well, in a trunk page
    // appended to the file: every tree reads as sound, and the next page the database takes for
    // new rows or a new table is that one, still the table's. For a file SQLite wrote.
    static void FreePageInUse(const std::string& database, std::string_view table);
};

}  // namespace installgen
