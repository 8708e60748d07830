#pragma once
#include <functional>

// The progress window's timer. The handler runs on the one thread, from inside the event pump.
class IIntervalTimer {
public:
    virtual ~IIntervalTimer() = default;

    virtual void SetInterval(int milliseconds) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // An empty function removes the handler.
    virtual void SetTickHandler(std::function<void()> handler) = 0;
};
