#include "platform/fs/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/fs/FolderWalk.h"
#include "platform/fs/PathNames.h"
#include "platform/fs/WriteFence.h"
#include "platform/fs/WriteRecord.h"
#include "platform/vb/Strings.h"
#include "platform/vb/Utf8.h"
#include "platform/vb/VbError.h"

namespace fsys {

namespace {

std::string ErrorDescription(long number) {
    switch (number) {
    case err::FileNotFound: return "ファイルが見つかりません。";
    case err::FileAlreadyExists: return "既に同名のファイルが存在しています。";
    case err::DiskFull: return "ディスクの空き容量が不足しています。";
    case err::DeviceIO: return "デバイス I/O エラーです。";
    case err::PermissionDenied: return "書き込みできません。";
    case err::PathNotFound: return "パスが見つかりません。";
    default: return "パス名が無効です。";
    }
}

[[noreturn]] void Fail(long number, const std::string& file = {}) { RaiseError(number, file); }

// A path to a file or folder written that cannot be reached: a link on the way that leads to
// nothing, or through a path too long, is named as well, as the cause an administrator can mend.
[[noreturn]] void FailAtLink(long number, const std::string& file, const BrokenLink& broken) {
    if (broken.link.empty()) Fail(number, file);
    vb::Raise(number, "FileSystem", ErrorDescription(number) + "(" + file + ") " + LinkAtFault(broken));
}

// The file error for a failed system call on a file (a missing parent folder is a missing path).
// Where the call wrote a file or folder, the error names it.
[[noreturn]] void FailErrno(int error, bool missingIsPath = false, const std::string& file = {}) {
    switch (error) {
    case ENOENT:
        if (missingIsPath) FailAtLink(err::PathNotFound, file, file.empty() ? BrokenLink{} : DanglingLinkOn(file));
        Fail(err::FileNotFound, file);
    case ENAMETOOLONG: FailAtLink(err::PathFileAccessError, file, file.empty() ? BrokenLink{} : DanglingLinkOn(file));
    case ENOTDIR: Fail(err::PathNotFound, file);
    case EEXIST:
    case ENOTEMPTY: Fail(err::FileAlreadyExists, file);
    case ENOSPC:
    case EDQUOT: Fail(err::DiskFull, file);
    case EIO: Fail(err::DeviceIO, file);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: Fail(err::PermissionDenied, file);
    default: Fail(err::PathFileAccessError, file);
    }
}

bool Lstat(const std::string& path, struct stat& st) { return ::lstat(path.c_str(), &st) == 0; }
bool Stat(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

using detail::Join;
using detail::ParentOf;

// A name beside `path` for writing a replacement that is renamed over it. The process number is
// asked once: a child forked later carries the parent's, and the exclusive create that takes the
// name moves on to the next number when one is taken.
std::string TempBeside(const std::string& path) {
    static const std::string pid = std::to_string(::getpid());
    static std::atomic<unsigned> counter{0};
    return path + ".~" + pid + "-" + std::to_string(counter++);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// A pipe, socket or device under a file's name is no file to read (error 75, naming it): reading
// a pipe would wait for a writer that never comes.
void RequireFileContent(const struct stat& st, const std::string& path) {
    if (!S_ISREG(st.st_mode)) Fail(err::PathFileAccessError, path);
}

// Opens a file's content for reading, without waiting where a pipe stands in the file's place.
Fd OpenContent(const std::string& path) {
    const int raw = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (raw < 0) FailErrno(errno);
    Fd fd(raw);
    struct stat st;
    if (::fstat(raw, &st) != 0) FailErrno(errno);
    // Only a file gets here, whose reads O_NONBLOCK does not change.
    RequireFileContent(st, path);
    return fd;
}

void WriteAll(int fd, std::string_view data, const std::string& file) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            FailErrno(errno, false, file);
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

WriteFaultHook writeFaultHook = nullptr;

// Whether a file opened without a name can be given one through its descriptor's entry.
bool CanNameUnnamedFiles() {
    static const bool can = ::access("/proc/self/fd", F_OK) == 0;
    return can;
}

// Gives the file open without a name at `fd` the name `path`; false (errno set) where it fails,
// EEXIST when the name is taken.
bool LinkUnnamed(int fd, const std::string& path) {
    const std::string entry = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Writes a new file for `target` by `fill`, gives it `mode` and, when `mtime` is set, that
// last-write time, then hands a name it has beside `target` to `place`, which puts it in place of
// `target` and answers false where the file is not wanted after all. With `unnamedFirst`, where
// the file system allows, the file is written without a name and takes `target` itself unless
// that is taken, so it is seen, even after a crash, only when whole. Nothing is left behind on
// failure, and the error names `target`.
template <class Fill, class Place>
void WriteBeside(const std::string& target, mode_t mode, const timespec* mtime, bool unnamedFirst, Fill fill,
                 Place place) {
    std::string temp;
    int raw = unnamedFirst && CanNameUnnamedFiles()
                  ? ::open(ParentOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666)
                  : -1;
    const bool unnamed = raw >= 0;
    for (int attempt = 0; raw < 0; ++attempt) {
        temp = TempBeside(target);
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && (errno != EEXIST || attempt == 16)) FailErrno(errno, true, target);
    }
    try {
        Fd fd(raw);
        fill(fd.get());
        if (writeFaultHook)
            if (const int error = writeFaultHook(target)) FailErrno(error, false, target);
        if (mode != 0 && ::fchmod(fd.get(), mode) != 0) FailErrno(errno, false, target);
        if (mtime) {
            timespec times[2] = {{0, UTIME_OMIT}, *mtime};
            if (::futimens(fd.get(), times) != 0) FailErrno(errno, false, target);
        }
        if (unnamed) {
            if (LinkUnnamed(fd.get(), target)) return;
            if (errno != EEXIST) FailErrno(errno, true, target);
            // The name is taken after all: the file gets one beside it and is placed as any other.
            for (int attempt = 0; temp.empty(); ++attempt) {
                const std::string name = TempBeside(target);
                if (LinkUnnamed(fd.get(), name)) temp = name;
                else if (errno != EEXIST || attempt == 16) FailErrno(errno, true, target);
            }
        }
        if (!place(temp)) ::unlink(temp.c_str());
    } catch (...) {
        if (!temp.empty()) ::unlink(temp.c_str());
        throw;
    }
}

// Renames the file written beside `target` over it.
void RenameOver(const std::string& temp, const std::string& target) {
    if (::rename(temp.c_str(), target.c_str()) != 0) FailErrno(errno, true, target);
}

template <class Fill> void WriteBesideAndRename(const std::string& target, mode_t mode, const timespec* mtime, Fill fill) {
    WriteBeside(target, mode, mtime, false, fill, [&](const std::string& temp) {
        RenameOver(temp, target);
        return true;
    });
}

std::uintmax_t ReadWriteContent(int from, int to, const std::string& source, const std::string& target,
                                std::uintmax_t copied) {
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            FailErrno(errno, false, source);
        }
        if (n == 0) return copied;
        WriteAll(to, std::string_view(buffer, static_cast<std::size_t>(n)), target);
        copied += static_cast<std::uintmax_t>(n);
    }
}

// Copies a file to its end inside the kernel where the file systems can; what they refuse goes
// through a buffer. `size` is what the file held when it was opened: past it, one more call tells
// whether the file grew meanwhile, so a file written to during the copy is not cut short.
std::uintmax_t CopyContent(int from, int to, std::uintmax_t size, const std::string& source, const std::string& target) {
    constexpr std::uintmax_t kBeyondSize = 1 << 20;
    std::uintmax_t copied = 0;
    for (;;) {
        const std::uintmax_t want = copied < size ? size - copied : kBeyondSize;
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, static_cast<std::size_t>(want), 0);
        if (n > 0) {
            copied += static_cast<std::uintmax_t>(n);
            continue;
        }
        if (n == 0 && size > 0 && copied >= size) return copied;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EBADF &&
            errno != EPERM)
            FailErrno(errno, false, errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? target : source);
        break;  // refused, or shorter than told: the buffer reads what is left to the end
    }
    // An empty size may stand for content that only reading shows (a file the system makes up).
    return ReadWriteContent(from, to, source, target, copied);
}

// Windows wildcards on one name, letter case ignored: "*" any run; "?" one character, or none at
// the end of the name or before a "."; a "." followed by "*" or "?" also matches the end of the
// name, so "movie.*" finds a file named "movie" as the system's search does.
bool WildcardMatch(const std::u32string& pattern, std::size_t p, const std::u32string& name, std::size_t n) {
    while (p < pattern.size()) {
        const char32_t c = pattern[p];
        if (c == U'*') {
            while (p < pattern.size() && pattern[p] == U'*') ++p;
            if (p == pattern.size()) return true;
            for (std::size_t k = n; k <= name.size(); ++k)
                if (WildcardMatch(pattern, p, name, k)) return true;
            return false;
        }
        const bool atEnd = n == name.size();
        if (c == U'?' && (atEnd || name[n] == U'.')) {
            while (p < pattern.size() && pattern[p] == U'?') ++p;
            continue;
        }
        const bool dotBeforeWildcard = c == U'.' && p + 1 < pattern.size() && (pattern[p + 1] == U'*' || pattern[p + 1] == U'?');
        if (atEnd && dotBeforeWildcard) {
            ++p;
            continue;
        }
        if (atEnd || (c != U'?' && c != name[n])) return false;
        ++p;
        ++n;
    }
    return n == name.size();
}

}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) { writeFaultHook = hook; }

void RaiseError(long number, const std::string& file) {
    vb::Raise(number, "FileSystem", ErrorDescription(number) + (file.empty() ? "" : "(" + file + ")"));
}

void RaiseMissingPath(const std::string& path) { FailAtLink(err::PathNotFound, path, DanglingLinkOn(path)); }

std::string LinkAtFault(const BrokenLink& broken) {
    return broken.link + (broken.tooLong ? " のリンク先のパスが長すぎます。" : " はリンク先のないリンクです。");
}

namespace {

// NativePath of the path into `native`, and stat of what it names there. A path found as written
// that is no link needs no second look, nor one missing as written whose native form is the same.
bool NativeStat(const std::string& path, std::string& native, struct stat& st) {
    if (path.empty() || Lstat(path, st)) {
        native = path;
        return !path.empty() && (!S_ISLNK(st.st_mode) || Stat(path, st));
    }
    native = detail::NativePathOfMissing(path);
    return native != path && Stat(native, st);
}

bool StatNative(const std::string& path, struct stat& st) {
    std::string native;
    return NativeStat(path, native, st);
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st;
    return StatNative(path, st) && !S_ISDIR(st.st_mode);
}

bool ExistsAsWritten(const std::string& path) {
    struct stat st;
    return !path.empty() && Lstat(path, st);
}

bool FolderExists(const std::string& path) {
    struct stat st;
    return StatNative(path, st) && S_ISDIR(st.st_mode);
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    // The second path, mostly a copy's destination not made yet, first.
    return StatNative(b, sb) && StatNative(a, sa) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::pair<std::uint64_t, std::uint64_t> Identity(const std::string& path) {
    struct stat st;
    if (!StatNative(path, st)) Fail(err::FileNotFound);
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

namespace {

// The file a write to the path reaches: the path itself, or where it is a symbolic link the file
// at the end of its links, which the write replaces so that the link stays as it is.
std::string ThroughLinks(const std::string& path) {
    struct stat st;
    if (!Lstat(path, st) || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    const std::string target = std::filesystem::weakly_canonical(path, ec).string();
    return ec ? path : target;
}

// Where the destination stands against a source about to be copied: false when it is the source
// itself (nothing to copy); error 58 for a folder. `to` gets the file the copy is written to, as
// it exists on disk.
bool DestinationTakes(const std::string& destination, const struct stat& source, std::string& to) {
    struct stat ds;
    const bool exists = NativeStat(destination, to, ds);
    to = ThroughLinks(to);
    if (!exists) return true;
    // Copying a file onto itself would destroy it in a delete-then-copy; it is already there.
    if (ds.st_dev == source.st_dev && ds.st_ino == source.st_ino) return false;
    if (S_ISDIR(ds.st_mode)) Fail(err::FileAlreadyExists);
    return true;
}

std::uintmax_t Copy(const std::string& source, const std::string& destination, bool knownNew) {
    // The source is opened as written and looked at through its descriptor; only a name that
    // does not exist so is looked up in its other forms.
    const auto openSource = [](const std::string& path, int& error) {
        // Without waiting where a pipe stands in the file's place; a file's reads ignore the flag.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        error = fd < 0 ? errno : 0;
        return fd;
    };
    std::string from = source;
    int error = 0;
    int raw = openSource(from, error);
    if (raw < 0 && error == ENOENT) {
        from = NativePath(source);
        if (from != source) raw = openSource(from, error);
    }
    struct stat ss, ds;
    std::string to;
    if (raw < 0) {
        if (error == ENOENT || error == ENOTDIR || error == ELOOP) Fail(err::FileNotFound);
        // A file that may not be read is still already there when it is its own destination.
        if (Stat(from, ss) && NativeStat(destination, to, ds) && ds.st_dev == ss.st_dev && ds.st_ino == ss.st_ino)
            return static_cast<std::uintmax_t>(ss.st_size);
        FailErrno(error);
    }
    const Fd in(raw);
    if (::fstat(raw, &ss) != 0) FailErrno(errno);
    if (S_ISDIR(ss.st_mode)) Fail(err::FileNotFound);
    RequireFileContent(ss, from);
    const auto size = static_cast<std::uintmax_t>(ss.st_size);
    if (knownNew)
        to = destination;
    else if (!DestinationTakes(destination, ss, to))
        return size;
    timespec mtime{ss.st_mtim.tv_sec, 0};
    std::uintmax_t copied = 0;
    WriteBeside(
        to, (ss.st_mode & 07777) | S_IWUSR, &mtime, knownNew,
        [&](int out) { copied = CopyContent(in.get(), out, size, from, to); },
        [&](const std::string& temp) {
            // A name that is taken after all, or a file system that cannot rename without
            // replacing, gets the checks of any destination before it is replaced.
            if (knownNew && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
            if (knownNew && errno != EEXIST && errno != EINVAL && errno != ENOSYS) FailErrno(errno, true, to);
            if (knownNew && !DestinationTakes(destination, ss, to)) {
                copied = size;
                return false;
            }
            RenameOver(temp, to);
            return true;
        });
    return copied;
}

}  // namespace

std::uintmax_t CopyFile(const std::string& source, const std::string& destination) {
    RequireUnfenced(destination);
    WriteRecord::RecordWrite(destination);
    return Copy(source, destination, false);
}

std::uintmax_t CopyFileToNew(const std::string& source, const std::string& destination) {
    RequireUnfenced(destination);
    WriteRecord::RecordWrite(destination, true);
    return Copy(source, destination, true);
}

void DeleteFile(const std::string& path) {
    RequireUnfenced(path);
    std::string p = NativePath(path);
    struct stat st;
    if (!Lstat(p, st) || S_ISDIR(st.st_mode)) Fail(err::FileNotFound);
    WriteRecord::ForgetWrite(path);
    if (::unlink(p.c_str()) != 0) FailErrno(errno);
}

void RemoveLeftover(const std::string& path) {
    if (FencedBy(path)) return;
    const std::string p = NativePath(path);
    struct stat st;
    if (Lstat(p, st) && !S_ISDIR(st.st_mode)) ::unlink(p.c_str());
}

void DeleteFolder(const std::string& path) {
    RequireUnfenced(path);
    std::string p = NativePath(path);
    struct stat st;
    if (!Lstat(p, st) || !S_ISDIR(st.st_mode)) RaiseMissingPath(path);
    namespace stdfs = std::filesystem;
    std::error_code ec;
    // Folders without write permission would keep their content: open them up first. A folder
    // below that is a fenced one mounted here, or a file that is another name of a fenced file
    // (removing it changes the fenced file), stops it before anything is removed.
    ::chmod(p.c_str(), st.st_mode | S_IRWXU);
    for (auto it = stdfs::recursive_directory_iterator(p, ec); !ec && it != stdfs::recursive_directory_iterator();
         it.increment(ec)) {
        // An entry that cannot be looked at is passed over; the walk goes on.
        std::error_code look;
        if (it->is_symlink(look)) continue;
        const bool folder = it->is_directory(look);
        if (folder || (it->is_regular_file(look) && it->hard_link_count(look) > 1)) RequireUnfenced(it->path().string());
        if (folder) stdfs::permissions(it->path(), stdfs::perms::owner_all, stdfs::perm_options::add, look);
    }
    stdfs::remove_all(p, ec);
    if (ec) FailErrno(ec.value());
}

void Move(const std::string& source, const std::string& destination) {
    RequireUnfenced(source);
    RequireUnfenced(destination);
    WriteRecord::RecordWrite(destination);
    WriteRecord::ForgetWrite(source);
    std::string from = NativePath(source), to = NativePath(destination);
    struct stat ss, ds;
    if (!Lstat(from, ss)) Fail(err::FileNotFound);
    if (Lstat(to, ds)) Fail(err::FileAlreadyExists);
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    if (errno != EXDEV) FailErrno(errno, true, destination);
    if (!S_ISDIR(ss.st_mode)) {
        CopyFile(from, to);
        DeleteFile(from);
        return;
    }
    CreateFolders(to);
    for (const auto& f : Files(from)) CopyFile(f.path, Join(to, f.name));
    for (const auto& d : SubFolders(from)) Move(d.path, Join(to, d.name));
    DeleteFolder(from);
}

void RenameOver(const std::string& source, const std::string& destination, const std::function<void()>& turn) {
    RequireUnfenced(source);
    RequireUnfenced(destination);
    WriteRecord::RecordWrite(destination);
    WriteRecord::ForgetWrite(source);
    constexpr off_t kFreeSlice = 32 << 20;
    const std::string to = NativePath(destination);
    // Held open across the renaming, the replaced file is freed by the shrinking below and the
    // close, not inside rename(2).
    const Fd replaced(::open(to.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    RenameOver(NativePath(source), to);
    struct stat st {};
    // A file another name still refers to keeps its content.
    if (replaced.get() < 0 || ::fstat(replaced.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 0) return;
    for (off_t size = st.st_size; size > 0;) {
        size = size > kFreeSlice ? size - kFreeSlice : 0;
        if (::ftruncate(replaced.get(), size) != 0) return;
        turn();
    }
}

void CreateFolders(const std::string& path) {
    RequireUnfenced(path);
    std::error_code ec;
    std::filesystem::create_directories(NativePath(path), ec);
    if (!ec) return;
    // A link on the way that leads to nothing stands where a folder is wanted; one through a path
    // too long is named by the system's error.
    const BrokenLink broken = DanglingLinkOn(path);
    if (!broken.link.empty() && !broken.tooLong) FailAtLink(err::PathNotFound, path, broken);
    FailErrno(ec.value(), true, path);
}

std::string ReadFile(const std::string& path) {
    const Fd fd = OpenContent(NativePath(path));
    std::string content;
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            FailErrno(errno);
        }
        if (n == 0) return content;
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

void ReplaceFile(const std::string& path, std::string_view content) {
    RequireUnfenced(path);
    WriteRecord::RecordWrite(path);
    const std::string p = ThroughLinks(NativePath(path));
    struct stat st;
    mode_t mode = Stat(p, st) ? (st.st_mode & 07777) : 0;
    WriteBesideAndRename(p, mode, nullptr, [&](int fd) { WriteAll(fd, content, p); });
}

void AppendFile(const std::string& path, std::string_view content) {
    RequireUnfenced(path);
    const std::string p = NativePath(path);
    const int raw = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (raw < 0) FailErrno(errno, true, path);
    const Fd fd(raw);
    WriteAll(fd.get(), content, path);
}

void CopyMode(const std::string& model, const std::string& path) {
    RequireUnfenced(path);
    struct stat st;
    if (!StatNative(model, st)) Fail(err::FileNotFound, model);
    if (::chmod(NativePath(path).c_str(), st.st_mode & 07777) != 0) FailErrno(errno, false, path);
}

std::string CreatePrivateFolder(const std::string& prefix) {
    std::error_code ec;
    const std::string temp = std::filesystem::temp_directory_path(ec).string();
    if (ec) FailErrno(ec.value(), true);
    std::string pattern = Join(temp, prefix + "XXXXXX");
    RequireUnfenced(pattern);
    if (!::mkdtemp(pattern.data())) FailErrno(errno, true, pattern);
    return pattern;
}

int OpenForLock(const std::string& path) {
    if (FencedBy(path)) return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    return fd >= 0 ? fd : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

std::uintmax_t FileSize(const std::string& path) {
    struct stat st;
    if (!StatNative(path, st) || S_ISDIR(st.st_mode)) Fail(err::FileNotFound);
    return static_cast<std::uintmax_t>(st.st_size);
}

std::uintmax_t FolderSize(const std::string& path) {
    std::uintmax_t total = 0;
    WalkFolders(path, [&](const std::string& folder) {
        for (const auto& f : Files(folder)) total += f.size;
        return true;
    });
    return total;
}

std::uintmax_t FreeSpace(const std::string& path) {
    std::string p = NativePath(path.empty() ? "." : path);
    struct stat st;
    while (!Stat(p, st) && p != "/" && p != ".") p = ParentOf(p);
    struct statvfs vfs;
    if (::statvfs(p.c_str(), &vfs) != 0) FailErrno(errno, true, p);
    return static_cast<std::uintmax_t>(vfs.f_bavail) * vfs.f_frsize;
}

int GetAttributes(const std::string& path) {
    std::string p = NativePath(path);
    struct stat st;
    if (!Stat(p, st)) Fail(err::FileNotFound);
    int a = S_ISDIR(st.st_mode) ? attr::Directory : attr::Archive;
    if ((st.st_mode & 0222) == 0) a |= attr::ReadOnly;
    auto slash = p.find_last_of('/', p.size() > 1 && p.back() == '/' ? p.size() - 2 : std::string::npos);
    if (p.compare(slash == std::string::npos ? 0 : slash + 1, 1, ".") == 0) a |= attr::Hidden;
    return a;
}

void SetAttributes(const std::string& path, int attributes) {
    RequireUnfenced(path);
    std::string p = NativePath(path);
    struct stat st;
    if (!Stat(p, st)) Fail(err::FileNotFound);
    mode_t mode = st.st_mode & 07777;
    mode = (attributes & attr::ReadOnly) ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
    if (mode != (st.st_mode & 07777) && ::chmod(p.c_str(), mode) != 0) FailErrno(errno);
}

std::int64_t LastWriteTime(const std::string& path) {
    struct stat st;
    if (!StatNative(path, st)) Fail(err::FileNotFound);
    return st.st_mtim.tv_sec;
}

std::int64_t LastAccessTime(const std::string& path) {
    struct stat st;
    if (!StatNative(path, st)) Fail(err::FileNotFound);
    return st.st_atim.tv_sec;
}

std::int64_t CreationTime(const std::string& path) {
    std::string p = NativePath(path);
    struct statx sx;
    if (::statx(AT_FDCWD, p.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) Fail(err::FileNotFound);
    return (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
}

bool SetLastWriteTime(const std::string& path, std::int64_t seconds) {
    RequireUnfenced(path);
    timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0;
}

bool SetLastAccessTime(const std::string& path, std::int64_t seconds) {
    RequireUnfenced(path);
    timespec times[2] = {{static_cast<time_t>(seconds), 0}, {0, UTIME_OMIT}};
    return ::utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0;
}

int CompareLastWriteTime(const std::string& a, const std::string& b) {
    std::int64_t ta = LastWriteTime(a), tb = LastWriteTime(b);
    return ta < tb ? -1 : ta > tb ? 1 : 0;
}

bool TouchUnlessOpen(const std::string& path) {
    RequireUnfenced(path);
    // Without waiting for a reader where a pipe stands in the file's place: that open fails.
    int raw = ::open(NativePath(path).c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (raw < 0) return false;
    Fd fd(raw);
    // A write lease is refused while any other descriptor has the file open. Where leases are not
    // available (another owner, a file system without them) the time is set all the same.
    bool leased = ::fcntl(fd.get(), F_SETLEASE, F_WRLCK) == 0;
    if (!leased && errno == EAGAIN) return false;
    timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
    bool done = ::futimens(fd.get(), times) == 0;
    if (leased) ::fcntl(fd.get(), F_SETLEASE, F_UNLCK);
    return done;
}

std::string FindFirst(const std::string& patternPath) {
    auto slash = patternPath.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : patternPath.substr(0, std::max<std::size_t>(slash, 1));
    std::string pattern = slash == std::string::npos ? patternPath : patternPath.substr(slash + 1);
    if (pattern == "*.*") pattern = "*";
    if (pattern.empty() || !FolderExists(folder)) return {};
    auto entries = Files(folder);
    auto folders = SubFolders(folder);
    entries.insert(entries.end(), folders.begin(), folders.end());
    SortByName(entries);
    auto wanted = vb::utf8::Decode(vb::UCase(pattern));
    for (const auto& e : entries)
        if (WildcardMatch(wanted, 0, vb::utf8::Decode(vb::UCase(e.name)), 0)) return e.name;
    return {};
}

}  // namespace fsys
