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

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CopyBenchTable.h"
#include "InstallationGenerator.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "framework/cB7VnConverterEx.h"
#include "framework/cConverterServices.h"
#include "framework/mSettings.h"
#include "platform/jet/TextCollation.h"
#include "platform/ui/FakeUserInterface.h"
#include "support/cFastAddStringEx.h"
#include "ui/IConvertProcessWindow.h"
#include "ui/cConvertProcess.h"
#include "ui/cConvertWizard.h"
#include "ui/cSourceScan.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using installgen::InstallationGenerator;

constexpr const char* kChildSwitch = "--convert-in-this-process";
// Each property of a generated installation stands for this many of the generator's size.
constexpr int kPropertiesPerSize = 40;

// ---- The conversion, in the child process ----

// A progress window nobody looks at: its panels keep what they are shown, its timer never ticks.
class QuietProgressWindow : public IConvertProcessWindow {
public:
    explicit QuietProgressWindow(std::function<void()> ownerAbort) : process_(std::move(ownerAbort)) {}
    IProgressPanel& PrimaryMessage() override { return panels_[0]; }
    IProgressPanel& PrimaryProgress() override { return panels_[1]; }
    IProgressPanel& SecondaryMessage() override { return panels_[2]; }
    IProgressPanel& SecondaryDescription() override { return panels_[3]; }
    IProgressPanel& SecondaryProgress() override { return panels_[4]; }
    IProgressPanel& ProcessTimer() override { return panels_[5]; }
    IIntervalTimer& IntervalTimer() override { return timer_; }
    cConvertProcess& Process() override { return process_; }

private:
    struct StillTimer : IIntervalTimer {
        void SetInterval(int) override {}
        void SetEnabled(bool) override {}
        void SetTickHandler(std::function<void()>) override {}
    };
    std::array<bench::QuietPanel, 6> panels_;
    StillTimer timer_;
    cConvertProcess process_;
};

// The wizard's window without a screen: the scan runs without its window.
class QuietWizardView : public IConvertWizardView {
public:
    ui::WindowHandle Handle() const override { return 1; }
    void Refresh() override {}
    void SetBusy(bool) override {}
    void SetFocus(WizardControl) override {}
    bool SearchSource(const std::string& folder, std::shared_ptr<cGroupItems>& inventory) override {
        return cSourceScan().SearchFolders(folder, inventory);
    }
    std::unique_ptr<IConvertProcessWindow> ShowProgress(std::function<void()> ownerAbort) override {
        return std::make_unique<QuietProgressWindow>(std::move(ownerAbort));
    }
};

// The peak resident memory of this process so far, in KiB.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
    return 0;
}

// Walks the wizard from its first page to its result page as a user converting everything does
// and answers the seconds it took; throws with the boxes shown and the report when it stops short
// of a completed conversion.
double ConvertWithWizard(const std::string& oldRoot, const std::string& program) {
    ui::FakeUserInterface ui;  // every box answers its default button, as an agreeing user does
    auto services = std::make_shared<cConverterServices>([] { return std::make_unique<cB13DbConvertCore>(); },
                                                         [program] {
                                                             auto core = std::make_unique<cB13FileConvertCore>();
                                                             core->ProgramFolder(program);
                                                             return core;
                                                         });
    WizardEnvironment env = WizardEnvironment::System(false, false);
    env.programFolder = program;
    env.applySettings = [&](std::int32_t& type) {
        mSettings::ApplySettings(type);
        mSettings::CurrentConverter = std::make_shared<cB7VnConverterEx>(program, services);
        mSettings::CurrentConverter->ApplicationType(type);
    };
    // The pauses between the run's steps let the user read the progress window; they do no work.
    env.wait = [](float) {};
    env.openFile = [](ui::WindowHandle, const std::string&) {};

    QuietWizardView view;
    cConvertWizard wizard(view, env);
    const auto stopped = [&](const std::string& where) {
        std::string why = "the wizard stopped " + where + " on page " + std::to_string(wizard.State().page);
        for (const auto& box : ui.Messages()) why += "\n  box: " + box.text;
        return std::runtime_error(why + "\n" + cFastAddStringEx::Report().Text());
    };
    const auto next = [&](int expected) {
        wizard.NextClick();
        if (wizard.State().page != expected) throw stopped("before page " + std::to_string(expected));
    };

    const auto start = std::chrono::steady_clock::now();
    wizard.Load();
    next(2);
    ui.QueueFolder(oldRoot);
    wizard.OldFolderClick();
    if (wizard.State().oldFolder.empty()) throw stopped("at the scan");
    next(wizard.ApplicationType() == 1 ? 3 : 4);
    if (wizard.State().page == 3) {
        wizard.LoginChange("admin");
        wizard.PasswordChange("admin6");
        next(4);
    }
    wizard.SetAllConversion(true);
    next(5);
    next(6);
    const double seconds = bench::SecondsSince(start);
    if (wizard.ResultType() != cConvertWizard::Completed) throw stopped("with a failed run");
    wizard.Unload();
    return seconds;
}

int ChildMain(const std::string& oldRoot, const std::string& program) {
    return bench::ReportingErrors([&] {
        const double seconds = ConvertWithWizard(oldRoot, program);
        std::printf("%.6f %ld\n", seconds, PeakKiB());
        return 0;
    });
}

// ---- The measurement, in the parent process ----

// Runs a program with its arguments (no shell) and answers what it wrote on standard output.
std::string Run(const std::vector<std::string>& arguments) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " " + arguments[1] + " failed");
    return output;
}

// A copy of a tree with its time stamps and modes, as "cp -a" makes it.
void CopyTree(const fs::path& from, const fs::path& to) { Run({"cp", "-a", from.string(), to.string()}); }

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
    Run(command);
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
        const std::string answer = Run({self, kChildSwitch, oldRoot.string(), run.string()});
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
