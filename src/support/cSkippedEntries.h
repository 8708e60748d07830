#pragma once
#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

class cFastAddStringEx;

// What the run left out without converting it, by kind, for the result report: the user must learn
// of every entry that did not arrive, not only from the log. A path is counted once per kind; the
// first few of each kind are named.
class cSkippedEntries {
public:
    enum class Kind {
        Link,              // a symbolic link, never followed
        Special,           // a named pipe, device or socket where a file may be
        TooDeep,           // a folder nested deeper than the walk goes
        UnreadableFolder,  // a folder the walk could not list
        UnreadableFile,    // a settings file that could not be read
        SameDestination,   // a file whose destination another write of the run took (a folder name in another case, a link)
        FileForFolder,     // a file under the name of a data folder, which holds nothing to copy
        LinkIntoSource,    // a link of the new installation to a file of the old one, which is never written
        LinkToNoFile,      // a link of the new installation that leads to no file (nothing, a folder, a pipe)
    };
    static constexpr std::size_t Kinds = 9;
    static constexpr std::size_t NamedPerKind = 5;

    // The run's instance, shared by the folder scan and the converters.
    static cSkippedEntries& Run();

    void Add(Kind kind, const std::string& path);
    std::size_t Count(Kind kind) const;
    bool Empty() const;
    void Clear();
    // Forgets one kind, which a step records anew on each run.
    void Clear(Kind kind);
    // One line per kind that has entries, its first paths indented below it, then how many more.
    void AppendTo(cFastAddStringEx& report) const;

private:
    struct Entries {
        std::set<std::string> seen;
        std::vector<std::string> named;
    };
    std::array<Entries, Kinds> kinds_;
};
