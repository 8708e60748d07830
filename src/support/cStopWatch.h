#pragma once
#include <cstdint>
#include <optional>

// Elapsed milliseconds on the monotonic clock (vb::CurrentClock()), so a reading never jumps at
// midnight or wraps as a 32-bit tick count would. The reading is 0 until the watch is stopped;
// Start after Stoped resumes from the first start, counting the time in between.
class cStopWatch {
public:
    // Stop minus start, 0 while not stopped; capped at the 32-bit maximum.
    std::int32_t ElapsedMilliseconds() const;
    double ElapsedSeconds() const;
    bool IsRunning() const { return running_; }

    // Idle, no reading.
    void Reset();
    // Runs; keeps the first start when resuming after Stoped.
    void Start();
    // Starts afresh unless already running.
    void StartNew();
    // Takes the reading when running; a second call keeps the first reading.
    void Stoped();

private:
    std::int64_t elapsed() const;

    std::int64_t start_ = 0;
    std::optional<std::int64_t> stop_;
    bool running_ = false;
};
