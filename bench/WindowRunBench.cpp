// What the wizard's windows cost a whole conversion: a generated installation converted through
// the real wizard window (offscreen platform: the wizard, scan and progress windows are laid out
// and painted as on a screen, the event pump runs as in the program, and the walk clicks and types
// through the window), against the same conversion through the wizard's logic without windows.
// Each conversion runs in a process of its own (this program started again with an internal
// switch) and reports the processor time it used; the medians of the rounds are compared.
// The window's conversion also reports its longest gap between two turns of the event loop: the
// longest time the window could neither repaint nor hear the abort button. Gaps longer than the
// target are listed on standard error with the time they ended, to be found in the run log, each
// after the stack of the window's thread as it stood once the gap had passed the target (names
// through c++filt).
//
// Usage: bench_window_run [--size PROPERTIES] [--rounds N] [--old FOLDER]
//   (10000 properties, 5 rounds). --old converts a generated old installation (vngen --old) in
//   place of generating one. The window runs on the offscreen platform unless QT_QPA_PLATFORM
//   names another (xcb with a display, as under xvfb-run).

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDateTime>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "CopyBenchTable.h"
#include "InstallationGenerator.h"
#include "WizardConversion.h"
#include "platform/ui/FakeUserInterface.h"
#include "support/cFastAddStringEx.h"
#include "ui/QtUserInterface.h"
#include "ui/WizardWalkthrough.h"
#include "ui/fConvertWizardEx.h"

namespace {

namespace fs = std::filesystem;
using installgen::InstallationGenerator;

constexpr const char* kWindowSwitch = "--convert-in-the-window";
constexpr const char* kWithoutSwitch = "--convert-without-windows";
constexpr int kPropertiesPerSize = 40;  // properties a unit of the generator's size stands for
constexpr double kGapTarget = 0.25;     // seconds the window may go without a turn of its event loop

double ProcessorSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Writes the calling thread's stack to standard error; only what a signal handler may do.
void WriteStack(int) {
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    static const char kHead[] = "  the window's thread stood in:\n";
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, kHead, sizeof kHead - 1);
    ::backtrace_symbols_fd(frames, n, STDERR_FILENO);
}

// Watches the event loop's turns: the loop is turning while it processes events or waits for them,
// so a gap runs from the later of the last wake-up and the last wait to the next wake-up.
// A watcher thread asks the window's thread for its stack once a gap has passed the target.
class EventLoopGaps {
public:
    EventLoopGaps() : window_(::pthread_self()) {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        if (!dispatcher) throw std::runtime_error("no event dispatcher");
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [this] { Turn(true); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { Turn(false); });
        last_ = Clock::now();
        lastTick_ = last_.time_since_epoch().count();
        void* warm[1];
        ::backtrace(warm, 1);  // loads the unwinder now, not inside the handler
        struct sigaction action{};
        action.sa_handler = WriteStack;
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGPROF, &action, nullptr);
        watcher_ = std::thread([this] { Watch(); });
    }
    ~EventLoopGaps() {
        stop_ = true;
        watcher_.join();
        ::signal(SIGPROF, SIG_DFL);
    }
    double Longest() const { return longest_; }

private:
    using Clock = std::chrono::steady_clock;
    void Turn(bool awake) {
        const auto now = Clock::now();
        const double gap = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        lastTick_ = now.time_since_epoch().count();
        if (!awake) return;  // the time before a wait was spent working, but is measured at the wake-up
        longest_ = std::max(longest_, gap);
        if (gap > kGapTarget)
            std::fprintf(stderr, "  event loop still for %.0f ms, until %s\n", gap * 1000,
                         QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8().constData());
    }
    void Watch() {
        const auto target = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kGapTarget));
        Clock::rep asked = 0;  // the turn whose gap has had its stack written
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const Clock::rep tick = lastTick_;
            if (tick != asked && Clock::now() - Clock::time_point(Clock::duration(tick)) > target) {
                asked = tick;
                ::pthread_kill(window_, SIGPROF);
            }
        }
    }
    Clock::time_point last_;
    double longest_ = 0;
    const pthread_t window_;
    std::atomic<Clock::rep> lastTick_;
    std::atomic<bool> stop_ = false;
    std::thread watcher_;
};

// The conversion through the window. Boxes answer their default button and the folder dialog the
// old folder, as in the walk without windows; the pump lets the window system work as the
// program's own interface does.
// Answers the longest gap between two turns of the event loop, in seconds.
double ConvertInTheWindow(int argc, char** argv, const std::string& oldRoot, const std::string& program) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    ui::FakeUserInterface ui;
    QtUserInterface screen;
    ui.OnPump([&screen] { screen.PumpEvents(); });
    ui.QueueFolder(oldRoot);
    fConvertWizardEx window(bench::ConversionEnvironment(program));
    window.show();
    // Measured from the first picture on: loading the fonts for it is Qt's start, not the run's.
    QApplication::processEvents();
    EventLoopGaps gaps;
    std::string said;
    WizardWalkthrough walk({"admin", "admin6", true, {}, [&said](const std::string& line) { said += line + "\n"; }});
    if (!walk.Run(window) || window.Wizard().ResultType() != cConvertWizard::Completed) {
        for (const auto& box : ui.Messages()) said += "box: " + box.text + "\n";
        throw std::runtime_error("the window's walk stopped short of a completed run\n" + said +
                                 cFastAddStringEx::Report().Text());
    }
    return gaps.Longest();
}

int ChildMain(char** argv) {
    return bench::ReportingErrors([&] {
        const std::string oldRoot = argv[2], program = argv[3];
        const auto start = std::chrono::steady_clock::now();
        const double processor = ProcessorSeconds();
        double gap = 0;
        if (std::string_view(argv[1]) == kWindowSwitch) {
            gap = ConvertInTheWindow(1, argv, oldRoot, program);
        } else {
            ui::FakeUserInterface ui;
            bench::ConvertWithoutWindows(ui, oldRoot, program);
        }
        std::printf("%.6f %.6f %.6f\n", ProcessorSeconds() - processor, bench::SecondsSince(start), gap);
        return 0;
    });
}

struct Sample {
    double processor = 0;
    double wall = 0;
    double gap = 0;  // longest gap between two turns of the event loop, in the window
};

Sample Convert(const std::string& self, const char* how, const fs::path& oldRoot, const fs::path& pristine,
               const fs::path& run) {
    bench::RunProgram({"cp", "-a", pristine.string(), run.string()});
    Sample s;
    const std::string answer = bench::RunProgram({self, how, oldRoot.string(), run.string()});
    if (std::sscanf(answer.c_str(), "%lf %lf %lf", &s.processor, &s.wall, &s.gap) != 3) throw std::runtime_error("no answer: " + answer);
    fs::remove_all(run);
    return s;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int Usage() {
    std::fputs("usage: bench_window_run [--size PROPERTIES] [--rounds N] [--old FOLDER]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && (std::string_view(argv[1]) == kWindowSwitch || std::string_view(argv[1]) == kWithoutSwitch))
        return ChildMain(argv);
    int properties = 10000, rounds = 5;
    fs::path generated;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--old") {
            generated = fs::absolute(argv[++i]);
            continue;
        }
        const int value = std::atoi(argv[++i]);
        if (value < 1) return Usage();
        if (arg == "--size") properties = value;
        else if (arg == "--rounds") rounds = value;
        else return Usage();
    }
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const fs::path work = fs::temp_directory_path() / ("vn-bench-window-" + std::to_string(::getpid()));
    const int rc = bench::ReportingErrors([&] {
        const fs::path oldRoot = generated.empty() ? work / "old" : generated, pristine = work / "new";
        std::string what = "the installation in " + oldRoot.string();
        if (generated.empty()) {
            const auto summary = InstallationGenerator((properties + kPropertiesPerSize - 1) / kPropertiesPerSize)
                                     .WriteOld(oldRoot.string());
            what = std::to_string(summary.properties) + " properties";
        }
        InstallationGenerator().WriteNew(pristine.string());
        std::vector<double> window, without, windowWall, withoutWall;
        double longestGap = 0;
        for (int round = 0; round < rounds; ++round) {
            // The order alternates, so that neither side always meets a warmer disk cache.
            const bool windowFirst = round % 2 == 0;
            for (const bool inWindow : {windowFirst, !windowFirst}) {
                const Sample s = Convert(self, inWindow ? kWindowSwitch : kWithoutSwitch, oldRoot, pristine,
                                         work / ("run" + std::to_string(round)));
                (inWindow ? window : without).push_back(s.processor);
                (inWindow ? windowWall : withoutWall).push_back(s.wall);
                longestGap = std::max(longestGap, s.gap);
            }
        }
        std::printf("%s, %d rounds (medians)\n", what.c_str(), rounds);
        std::printf("  through the wizard window: %.3f s processor, %.3f s elapsed\n", Median(window), Median(windowWall));
        std::printf("  without windows:           %.3f s processor, %.3f s elapsed\n", Median(without), Median(withoutWall));
        std::printf("  longest the window's event loop stood still: %.0f ms (largest of the rounds; target %.0f ms)\n",
                    longestGap * 1000, kGapTarget * 1000);
        std::printf("ratio: %.2f\n", Median(window) / Median(without));
        return 0;
    });
    std::error_code ec;
    fs::remove_all(work, ec);
    return rc;
}
