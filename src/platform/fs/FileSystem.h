#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fs/FileErrors.h"
#include "platform/fs/WriteFence.h"

// The file system object of the platform: files and folders by UTF-8 path.
//
// A path whose names were read back as CP932 text by the folder walk (names that are not valid
// UTF-8 on disk) reaches the same file: every function tries the CP932 form of a name that does
// not exist as written. Failures raise the runtime's file errors (vb::VbError) unless a function
// says otherwise; an error of writing a file or making a folder names it in its description.
namespace fsys {

// Attribute bits as the file system object reports them.
namespace attr {
inline constexpr int ReadOnly = 1;
inline constexpr int Hidden = 2;
inline constexpr int Directory = 16;
inline constexpr int Archive = 32;
}  // namespace attr

// Raises a file error with its standard text, which names the file when one is given.
[[noreturn]] void RaiseError(long number, const std::string& file = {});
// Raises error 76 for a path that is missing, naming it and the first link on its way that leads
// nowhere or through a path too long, if any: the cause an administrator can mend (a share that is
// not mounted).
[[noreturn]] void RaiseMissingPath(const std::string& path);
// The sentence that names the link a path cannot be followed through (DanglingLinkOn), as leading
// nowhere or through a path too long, for a message about a path that cannot be reached.
std::string LinkAtFault(const BrokenLink& broken);

bool FileExists(const std::string& path);
// True when the path names a file, folder or link as it is written, without looking for other
// forms of its names: for a path whose names are known as they are on disk, such as one in a
// folder just made.
bool ExistsAsWritten(const std::string& path);
bool FolderExists(const std::string& path);
// True when both paths name the same existing file (also through another spelling or a link).
bool IsSameFile(const std::string& a, const std::string& b);
// The device and file number of an existing file or folder, which tell one folder reached by two
// ways; error 53 when it is missing.
std::pair<std::uint64_t, std::uint64_t> Identity(const std::string& path);

// Test seam: a hook consulted for every file that CopyFile or ReplaceFile has written beside its
// destination, just before it is renamed into place. An answer other than 0 is taken as the
// system's error number for that write (ENOSPC, EIO, ...): the file stays as it was and the error
// is raised as from the system. Unset (nullptr) in the program; tests set it to make writes fail
// in the middle of a run.
using WriteFaultHook = int (*)(const std::string& destination);
void SetWriteFaultHook(WriteFaultHook hook);

// A destination that is a symbolic link is written through: CopyFile and ReplaceFile replace the
// file at the end of its links, and the link stays as it is.
//
// Every function below that writes, deletes or changes a file or folder first asks where the
// write lands (WriteFence.h): while a fence stands, one that lands in a fenced tree raises error
// 70 naming the link that leads there, and nothing is written.
// While a record of the run's writes is kept (WriteRecord.h), a write that lands on a file another
// writer of the run wrote is refused with error 58, naming it.
//
// Copies a file over the destination, which is replaced in one step (written beside it, then
// renamed), read-only or not. The copy gets the source's last-write time in whole seconds and is
// writable. A copy onto itself leaves the file as it is. Answers the bytes copied (the file's size).
std::uintmax_t CopyFile(const std::string& source, const std::string& destination);
// CopyFile to a destination its caller knows to be new: a name that is on disk as written (no
// other form of it is looked for) in a folder that exists, which nothing but the caller fills. The
// name is looked at only when the copy is put in place, which never replaces a file there: a name
// that is taken after all gets what CopyFile does with it.
std::uintmax_t CopyFileToNew(const std::string& source, const std::string& destination);
// Deletes a file, read-only or not.
void DeleteFile(const std::string& path);
// Deletes a file left by an unfinished write, where there is one. Raises nothing: a clean-up after
// a failure must not hide the failure; a file it may not remove (or that lands in a fenced tree)
// stays.
void RemoveLeftover(const std::string& path);
// Deletes a folder with everything below it, read-only files included; links are removed, never
// followed.
void DeleteFolder(const std::string& path);
// Moves or renames a file or folder; the destination must not exist. Across volumes the content
// is copied with its times and the source removed.
void Move(const std::string& source, const std::string& destination);
// Renames a file over another in one step, the destination existing or not. The file it replaces
// (not open elsewhere in this process) is freed a slice at a time with `turn` run between slices:
// freeing a large file's blocks in one go, as the renaming would, takes a good part of a second.
void RenameOver(const std::string& source, const std::string& destination, const std::function<void()>& turn);
// Creates the folder and every missing folder above it.
void CreateFolders(const std::string& path);

// Whole content of a file, as bytes.
std::string ReadFile(const std::string& path);
// Replaces (or creates) a file in one step: the content is written beside it, then renamed over
// it, so a reader sees the old or the new file, never a part. An existing file keeps its mode.
void ReplaceFile(const std::string& path, std::string_view content);

// Appends to a file, made where missing, in one write: a record of a log that others may read or
// remove while the program runs. The file keeps its mode and its other names.
void AppendFile(const std::string& path, std::string_view content);
// Gives the file at `path` the permission bits of the file at `model`.
void CopyMode(const std::string& model, const std::string& path);
// Makes a new folder below the system's temporary folder that only this user may look into, named
// `prefix` and a unique ending; answers its path.
std::string CreatePrivateFolder(const std::string& prefix);
// Opens a file for a lock on it (flock), made where missing: for writing where this user may,
// else for reading, which a lock needs no more; a link is not followed. Answers the descriptor,
// -1 where the file cannot be opened at all or lands in a fenced tree.
int OpenForLock(const std::string& path);

std::uintmax_t FileSize(const std::string& path);
// Sum of the sizes of the files below a folder; links are not followed.
std::uintmax_t FolderSize(const std::string& path);
// Bytes free to the user on the volume that holds the path (or its nearest existing folder).
std::uintmax_t FreeSpace(const std::string& path);

int GetAttributes(const std::string& path);
// Only the read-only bit can be changed; the other bits are ignored.
void SetAttributes(const std::string& path, int attributes);

// File times in whole seconds since 1970-01-01 UTC (rounded down).
std::int64_t LastWriteTime(const std::string& path);
std::int64_t LastAccessTime(const std::string& path);
// The creation time where the file system keeps one, else the last-write time.
std::int64_t CreationTime(const std::string& path);
// Set one time; false when the file cannot be changed (missing, or not ours). A read-only file
// can be given a time.
bool SetLastWriteTime(const std::string& path, std::int64_t seconds);
bool SetLastAccessTime(const std::string& path, std::int64_t seconds);
// Compares the last-write times of two files in whole seconds: negative, 0 or positive.
int CompareLastWriteTime(const std::string& a, const std::string& b);
// Sets the last-write time to now unless another process holds the file open (where the system
// can tell); false when the file was left alone.
bool TouchUnlessOpen(const std::string& path);

// Name of the first entry (file or folder) of a folder that matches a pattern path whose last
// name may hold the wildcards "*" and "?" (letter case ignored, "*.*" matching any name); "" when
// nothing matches or the folder does not exist.
std::string FindFirst(const std::string& patternPath);

}  // namespace fsys
