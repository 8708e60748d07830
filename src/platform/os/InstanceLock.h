#pragma once
#include <string>

namespace os {

// Keeps a second copy of the program from running: the first object made with a name holds a
// lock on a file in the user's runtime folder until it is destroyed or the process ends (also by
// a crash, so a stale lock never blocks a new start).
class InstanceLock {
public:
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another holder has the lock.
    bool Acquired() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace os
