#pragma once
#include <string>
#include <string_view>

// Names of paths, for the file layer and the fence below it alike: the arithmetic of "/" between
// names, and the forms a name takes on disk (an installation copied from another system keeps
// names that are not valid UTF-8).
namespace fsys {

namespace detail {

// `name` in `folder`; a folder given with its trailing "/" gets no second one.
inline std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder that holds `path`: "/" for a name at the root, "." for a name without a folder.
inline std::string ParentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// NativePath of a path that is not found as written, for a caller that has just looked.
std::string NativePathOfMissing(const std::string& path);

}  // namespace detail

// A name read from disk as the program's text: UTF-8 as it is; else CP932 when it converts back to
// the same bytes; else UTF-8 with every stray byte written as "\xHH" (upper-case hex), which keeps
// the name unique, shows it readably in logs and leads back to the same bytes (NativePath); a
// relative path given to ResolveUnder may hold such names.
std::string NameFromDisk(std::string_view raw);
// True when a path may hold such "\xHH" names, which stand for other bytes on disk than written.
inline bool HoldsNamesFromBytes(std::string_view path) { return path.find("\\x") != std::string_view::npos; }

// The path as it exists on disk: names written as UTF-8 that exist only in their CP932 form are
// replaced by it; a name holding "\xHH" for bytes from 80 to FF that does not exist as written
// stands for those bytes, whether it exists or is about to be made. Other names stay as written.
std::string NativePath(const std::string& path);

// True when the path names a symbolic link, whatever it leads to (or nothing).
bool IsLink(const std::string& path);

}  // namespace fsys
