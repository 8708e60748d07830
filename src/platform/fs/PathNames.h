#pragma once
#include <string>

// The path arithmetic the file layer's own sources share; paths use "/" between names.
namespace fsys::detail {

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

}  // namespace fsys::detail
