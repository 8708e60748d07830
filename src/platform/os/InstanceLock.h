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

    // True when this object holds the lock.
    bool Acquired() const { return fd_ >= 0; }
    // Why no lock was taken where no other holder has it: the lock file cannot be made, opened or
    // locked (a link, a folder in its place, a folder this user may not write). Names the file and
    // why; empty where the lock was taken or another holder has it. Without a lock nothing keeps a
    // second program off the folder, so the caller does not go on.
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};

}  // namespace os
