#include "platform/jet/BusyHook.h"

#include <atomic>
#include <utility>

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

BusyHook::BusyHook(std::function<void()> hook, Clock::duration interval) {
    Busy& b = busy();
    formerHook_ = std::exchange(b.hook, std::move(hook));
    formerInterval_ = std::exchange(b.interval, interval);
    b.last = Clock::time_point();  // the first turn is due at once
    formerThread_ = b.thread.exchange(std::this_thread::get_id());
}

BusyHook::~BusyHook() {
    Busy& b = busy();
    b.hook = std::move(formerHook_);
    b.interval = formerInterval_;
    b.thread = formerThread_;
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
