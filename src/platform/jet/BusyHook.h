#pragma once
#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

namespace jet {

// While it lives, long work of the engine on this thread (a statement, a wait for a lock, a
// backup, a check, a compaction, a commit's disk sync) runs the hook now and then, at most once an
// interval and never inside itself, so that a window answers meanwhile. What the hook throws is
// dropped. The hook must not use the engine: SQLite cannot be entered again from inside its own
// work, so such a call is refused (3188). Ends by putting back the hook it replaced.
class BusyHook {
public:
    static constexpr std::chrono::milliseconds kInterval{10};

    explicit BusyHook(std::function<void()> hook, std::chrono::steady_clock::duration interval = kInterval);
    ~BusyHook();
    BusyHook(const BusyHook&) = delete;
    BusyHook& operator=(const BusyHook&) = delete;

private:
    std::function<void()> formerHook_;
    std::chrono::steady_clock::duration formerInterval_;
    std::thread::id formerThread_;
};

}  // namespace jet

namespace jet::detail {

// Runs the busy hook if this thread set it and it is due.
void BusyTurn();
// Whether a busy hook is set on this thread.
bool BusyHookSet();
// Raises 3188 on a thread that is running the busy hook.
void RefuseInsideBusyHook(std::string_view source);

}  // namespace jet::detail
