// Converts a whole generated installation as the wizard does with every part ticked: the scan of
// the old folder, the sign-in, the checks, the backup, every table converter, every settings file
// and data folder, the compaction. The wizard's own logic is walked page by page without windows.
// The reference moves the same data plainly: one SQLite INSERT INTO ... SELECT per table across
// attached files (the old database attached to a copy of the new one) and "cp -a" of the data
// folders. Two sizes are measured; each conversion runs in a process of its own (this program
// started again with an internal switch), so that the peak memory it reports belongs to that size
// alone.
//
// Usage: bench_whole_run [--size PROPERTIES --size PROPERTIES] [--rounds N]
//        (1000 and 10000 properties and 3 rounds, the best of which counts, when omitted)
// The installations are written below TMPDIR (/tmp when unset): on a disk, file creation weighs on
// both sides alike; on a memory file system (TMPDIR=/dev/shm) the program's own work shows.

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CopyBenchTable.h"
#include "InstallationGenerator.h"
#include "WizardConversion.h"
#include "platform/jet/TextCollation.h"
#include "platform/ui/FakeUserInterface.h"

namespace {

namespace fs = std::filesystem;
using installgen::InstallationGenerator;

constexpr const char* kChildSwitch = "--convert-in-this-process";
// Each property of a generated installation stands for this many of the generator's size.
constexpr int kPropertiesPerSize = 40;

// ---- The conversion, in the child process ----

// The seconds a whole conversion through the wizard's logic takes.
double ConvertWithWizard(const std::string& oldRoot, const std::string& program) {
    ui::FakeUserInterface ui;  // every box answers its default button, as an agreeing user does
    const auto start = std::chrono::steady_clock::now();
    bench::ConvertWithoutWindows(ui, oldRoot, program);
    return bench::SecondsSince(start);
}

int ChildMain(const std::string& oldRoot, const std::string& program) {
    return bench::ReportingErrors([&] {
        const double seconds = ConvertWithWizard(oldRoot, program);
        std::printf("%.6f %ld\n", seconds, bench::PeakKiB());
        return 0;
    });
}

// ---- The measurement, in the parent process ----

// A copy of a tree with its time stamps and modes, as "cp -a" makes it.
void CopyTree(const fs::path& from, const fs::path& to) { bench::RunProgram({"cp", "-a", from.string(), to.string()}); }

// The old tables and the tables of the new version that take their rows where the names differ:
// properties and their child rows go to the tables of current properties.
const std::map<std::string, std::string> kRenamed = {
    {"B_物件", "B_取扱物件"}, {"B_物件接道", "B_取扱物件接道"}, {"諸費用マスタ", "B_取扱物件諸費用"}};

std::string Quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// Moves every old table that has a counterpart in the new database with one statement: the
// fields both share, the old rows replacing shipped rows of the same key. Answers the rows moved.
long MoveTables(const std::string& oldDatabase, const std::string& newDatabase) {
    sqlite3* db = nullptr;
    if (sqlite3_open(newDatabase.c_str(), &db) != SQLITE_OK) throw std::runtime_error("open " + newDatabase);
    jet::detail::RegisterTextCollation(db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "ATTACH ? AS src", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, oldDatabase.c_str(), -1, SQLITE_TRANSIENT);
    const bool attached = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!attached) throw std::runtime_error("attach " + oldDatabase);
    const auto tables = [db](const char* schema) {
        std::set<std::string> names;
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(db, (std::string("SELECT name FROM ") + schema +
                                ".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' AND name NOT LIKE 'MSys%'")
                                   .c_str(),
                           -1, &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW) names.emplace(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
        return names;
    };
    const std::set<std::string> targets = tables("main");
    long rows = 0;
    bench::Exec(db, "BEGIN");
    for (const std::string& source : tables("src")) {
        const auto renamed = kRenamed.find(source);
        const std::string target = renamed == kRenamed.end() ? source : renamed->second;
        if (!targets.count(target)) continue;
        const auto known = bench::Columns(db, "main", target);
        const std::set<std::string> wanted(known.begin(), known.end());
        std::string columns;
        for (const std::string& name : bench::Columns(db, "src", source))
            if (wanted.count(name)) columns += (columns.empty() ? "" : ", ") + Quoted(name);
        bench::Exec(db, "INSERT OR REPLACE INTO main." + Quoted(target) + " (" + columns + ") SELECT " + columns +
                            " FROM src." + Quoted(source));
        rows += sqlite3_changes(db);
    }
    bench::Exec(db, "COMMIT");
    sqlite3_close(db);
    return rows;
}

// Copies every folder of the old installation but its databases' with one "cp -a".
void CopyDataFolders(const fs::path& oldRoot, const fs::path& target) {
    std::vector<std::string> command = {"cp", "-a"};
    for (const auto& entry : fs::directory_iterator(oldRoot))
        if (entry.is_directory() && entry.path().filename() != "b_db") command.push_back(entry.path().string());
    command.push_back(target.string());
    bench::RunProgram(command);
}

struct SizeResult {
    int properties = 0;
    long files = 0;
    long rows = 0;                // rows the reference moved
    double conversion = 1e9;      // seconds, best of the rounds
    double reference = 1e9;       // seconds, best of the rounds
    double referenceTables = 0;   // the statements' share of the best reference
    long peakKiB = 0;             // the conversion process's peak, highest of the rounds
};

SizeResult Measure(const std::string& self, const fs::path& work, int properties, int rounds) {
    const fs::path oldRoot = work / "old", pristine = work / "new";
    const auto summary =
        InstallationGenerator((properties + kPropertiesPerSize - 1) / kPropertiesPerSize).WriteOld(oldRoot.string());
    InstallationGenerator().WriteNew(pristine.string());
    SizeResult result;
    result.properties = summary.properties;
    result.files = bench::FileCount(oldRoot.string());
    // The trees of every round stay until the size is done: the file system makes new files
    // slowly right after many were deleted, which would burden whichever side came next.
    for (int round = 0; round < rounds; ++round) {
        const fs::path run = work / ("run" + std::to_string(round)), reference = work / ("ref" + std::to_string(round));
        CopyTree(pristine, run);
        ::sync();
        const std::string answer = bench::RunProgram({self, kChildSwitch, oldRoot.string(), run.string()});
        double seconds = 0;
        long peak = 0;
        if (std::sscanf(answer.c_str(), "%lf %ld", &seconds, &peak) != 2) throw std::runtime_error("no answer: " + answer);
        result.conversion = std::min(result.conversion, seconds);
        result.peakKiB = std::max(result.peakKiB, peak);

        CopyTree(pristine, reference);
        ::sync();
        const auto start = std::chrono::steady_clock::now();
        long rows = MoveTables((oldRoot / InstallationGenerator::kOldMainDb).string(),
                               (reference / InstallationGenerator::kNewMainDb).string());
        rows += MoveTables((oldRoot / InstallationGenerator::kOldMailDb).string(),
                           (reference / InstallationGenerator::kNewMailDb).string());
        const double tables = bench::SecondsSince(start);
        CopyDataFolders(oldRoot, reference);
        const double moved = bench::SecondsSince(start);
        if (moved < result.reference) {
            result.reference = moved;
            result.referenceTables = tables;
        }
        result.rows = rows;
    }
    fs::remove_all(work);
    return result;
}

int Usage() {
    std::fputs("usage: bench_whole_run [--size PROPERTIES --size PROPERTIES] [--rounds N]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == kChildSwitch) return ChildMain(argv[2], argv[3]);
    std::vector<int> sizes;
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const int value = std::atoi(argv[++i]);
        if (value < 1) return Usage();
        if (arg == "--size") sizes.push_back(value);
        else if (arg == "--rounds") rounds = value;
        else return Usage();
    }
    if (sizes.empty()) sizes = {1000, 10000};
    if (sizes.size() != 2) return Usage();
    std::sort(sizes.begin(), sizes.end());

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const fs::path work = fs::temp_directory_path() / ("vn-bench-whole-" + std::to_string(::getpid()));
    const int rc = bench::ReportingErrors([&] {
        std::vector<SizeResult> results;
        for (const int properties : sizes) {
            const SizeResult r = Measure(self, work / std::to_string(properties), properties, rounds);
            std::printf("%d properties, %ld files, %ld rows moved by the reference\n", r.properties, r.files, r.rows);
            std::printf("  whole conversion through the wizard (best of %d): %.3f s, peak memory %ld KiB\n", rounds,
                        r.conversion, r.peakKiB);
            std::printf("  sqlite INSERT INTO ... SELECT per table + cp -a (best of %d): %.3f s (tables %.3f s)\n",
                        rounds, r.reference, r.referenceTables);
            std::printf("  conversion / reference at %d properties: %.2f\n", r.properties, r.conversion / r.reference);
            std::fflush(stdout);
            results.push_back(r);
        }
        const SizeResult &small = results[0], &large = results[1];
        std::printf("peak memory at %d / at %d properties: %ld / %ld KiB = %.2f\n", large.properties, small.properties,
                    large.peakKiB, small.peakKiB, double(large.peakKiB) / double(small.peakKiB));
        std::printf("ratio: %.2f\n", large.conversion / large.reference);
        return 0;
    });
    std::error_code ec;
    fs::remove_all(work, ec);
    return rc;
}
