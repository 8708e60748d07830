#include "platform/os/InstanceLock.h"

#include <sys/file.h>
#include <unistd.h>

#include "platform/fs/FileSystem.h"

namespace os {

InstanceLock::InstanceLock(const std::string& lockFile) {
    const int fd = fsys::OpenForLock(lockFile);
    if (fd < 0) {
        acquired_ = true;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    acquired_ = true;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace os
