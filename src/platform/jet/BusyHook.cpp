#include "platform/jet/BusyHook.h"

#include <atomic>

#include "platform/jet/Constants.h"
#include "platform/jet/JetError.h"

namespace jet {
namespace {

using Clock = std::chrono::steady_clock;

// The hook of the moment and the thread it runs on: the thread that set it, whose work it
// interrupts. Engine work on any other thread never runs it.
struct Busy {
    std::function<void()> hook;
    Clock::duration interval{};
    std::atomic<std::thread::id> thread;
    Clock::time_point last;
};

Busy& busy() {
    static Busy b;
    return b;
}

thread_local bool runningHook = false;

}  // namespace

BusyHook::BusyHook(std::function<void()> hook, Clock::duration interval)
    : formerHook_(std::move(hook)), formerInterval_(interval) {
    Busy& b = busy();
    std::swap(b.hook, formerHook_);
    std::swap(b.interval, formerInterval_);
    formerThread_ = b.thread.exchange(std::this_thread::get_id());
    b.last = Clock::time_point();  // the first turn is due at once
}

BusyHook::~BusyHook() {
    Busy& b = busy();
    b.thread = formerThread_;
    b.hook = std::move(formerHook_);
    b.interval = formerInterval_;
}

}  // namespace jet

namespace jet::detail {

bool BusyHookSet() {
    const Busy& b = busy();
    // The hook is read only on its own thread.
    return b.thread.load(std::memory_order_relaxed) == std::this_thread::get_id() && b.hook;
}

void BusyTurn() {
    if (runningHook || !BusyHookSet()) return;
    Busy& b = busy();
    if (Clock::now() - b.last < b.interval) return;
    runningHook = true;
    try {
        b.hook();
    } catch (...) {
        // The hook runs inside the engine's work, which cannot be left from here.
    }
    runningHook = false;
    b.last = Clock::now();
}

void RefuseInsideBusyHook(std::string_view source) {
    if (runningHook) RaiseJet(errors::EngineBusy, source);
}

}  // namespace jet::detail
