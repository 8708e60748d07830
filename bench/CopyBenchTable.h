#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "framework/IProgressPanel.h"

struct sqlite3;

// The table both copy benchmarks move: 30 columns of mixed types, filled by SQLite itself, and
// the reference they are measured against: SQLite's own INSERT INTO ... SELECT across attached
// files on the same rows.
namespace bench {

// A progress panel that only takes what it is shown, as a window that is not repainted meanwhile.
struct QuietPanel : IProgressPanel {
    std::string caption;
    double level = 0;
    void SetCaption(const std::string& text) override { caption = text; }
    // Nobody paints it, so a path is never shortened.
    void SetPathCaption(const std::string& text, std::size_t) override { caption = text; }
    void SetForeColor(std::uint32_t) override {}
    void SetFillLevel(double percent) override { level = percent; }
};

// An empty database holding the table, made by the engine so that its catalogue describes it.
void CreateEmpty(const std::string& path);
// Creates the source database with the given number of rows.
void CreateSource(const std::string& path, long rows);
// Copies every row with SQLite's own statement.
void CopyWithSqlite(const std::string& source, const std::string& target);

struct Timing {
    double ours = 0;       // seconds, best of the rounds
    double reference = 0;  // seconds, best of the rounds
    long copied = 0;
    long peakBeforeKiB = 0;  // peak memory once the source was made, before any copy
};
// Runs both copies three times, each into a fresh empty target, and keeps the best time of each
// side, so that other work on the machine does not decide the ratio. `ours` answers the rows copied.
Timing BestOfThree(const std::string& folder, const std::function<long(const std::string& source,
                                                                         const std::string& target)>& ours,
                   long rows);
// The whole benchmark program: reads the row count from the command line (200000 when omitted),
// runs BestOfThree in a temporary folder, prints the timing, the peak memory and "ratio: X" as
// the last line, and answers the exit code.
int Main(int argc, char** argv, const char* what,
         const std::function<long(const std::string& source, const std::string& target)>& ours);

// What another benchmark moves: how its source with the given rows and its empty target are made,
// and how SQLite alone fills the target for reference.
struct Scenario {
    std::function<void(const std::string& path, long rows)> createSource;
    std::function<void(const std::string& path)> createEmpty;
    std::function<void(const std::string& source, const std::string& target)> reference;
};
Timing BestOfThree(const std::string& folder, const Scenario& scenario,
                   const std::function<long(const std::string& source, const std::string& target)>& ours, long rows);
int Main(int argc, char** argv, const char* what, long defaultRows, const Scenario& scenario,
         const std::function<long(const std::string& source, const std::string& target)>& ours);
// Runs statements on a connection of SQLite alone; throws std::runtime_error on an error.
void Exec(sqlite3* db, const std::string& sql);
// The column names of a table of an attached schema ("main", "src"), in table order.
std::vector<std::string> Columns(sqlite3* db, const std::string& schema, const std::string& table);
double SecondsSince(std::chrono::steady_clock::time_point since);
// The peak resident memory of this process so far, in KiB.
long PeakKiB();
// The regular files below a folder.
long FileCount(const std::string& root);
// Runs a benchmark's body and answers its exit code; an error it raises is written to standard
// error and answers 1.
int ReportingErrors(const std::function<int()>& body);

}  // namespace bench
