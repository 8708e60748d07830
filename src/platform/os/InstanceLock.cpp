#include "platform/os/InstanceLock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/FileSystem.h"

namespace os {

namespace {

std::string FolderOf(const std::string& file) {
    const auto slash = file.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

// Why the lock file cannot be opened as one, as far as the file and its folder tell.
std::string WhyNotUsable(const std::string& file) {
    struct stat st;
    if (::lstat(file.c_str(), &st) != 0) {
        const std::string folder = FolderOf(file);
        if (::access(folder.c_str(), W_OK) == 0) return "作成できませんでした。";
        if (errno == EROFS) return "フォルダ " + folder + " は読み取り専用です。";
        if (errno == ENOENT || errno == ENOTDIR) return "フォルダ " + folder + " がありません。";
        return "フォルダ " + folder + " に書き込む権限がありません。";
    }
    if (S_ISLNK(st.st_mode)) {
        struct stat target;
        return ::stat(file.c_str(), &target) == 0 ? file + " はリンクです。ロックファイルのリンクはたどりません。"
                                                  : fsys::LinkAtFault({file, false});
    }
    if (S_ISDIR(st.st_mode)) return file + " はフォルダです。";
    if (!S_ISREG(st.st_mode)) return file + " はファイルではありません。";
    return "読み取る権限がありません。";
}

}  // namespace

InstanceLock::InstanceLock(const std::string& lockFile) {
    const std::string cannot = "ロックファイル " + lockFile + " を使用できません。";
    const int fd = fsys::OpenForLock(lockFile);
    if (fd < 0) {
        problem_ = cannot + WhyNotUsable(lockFile);
        return;
    }
    // A folder opens for reading as well, but is no lock file.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem_ = cannot + WhyNotUsable(lockFile);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) problem_ = cannot + "ロックできません（エラー番号 " + std::to_string(error) + "）。";
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace os
