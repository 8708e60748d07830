#pragma once
#include <string>

namespace os {

// Keeps two programs from working on one folder at once: the first object made on a lock file
// holds a lock on it until it is destroyed or the process ends (also by a crash, so a stale lock
// never blocks a new start). The file itself stays; only the lock on it goes.
class InstanceLock {
public:
    explicit InstanceLock(const std::string& lockFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another holder has the lock. A lock file that cannot be made at all (a folder
    // this user may not write, where it cannot change anything either) holds nobody back.
    bool Acquired() const { return acquired_; }

private:
    int fd_ = -1;
    bool acquired_ = false;
};

}  // namespace os
