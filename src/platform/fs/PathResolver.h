#pragma once
#include <string>

namespace fsys {

// The path of `relative` below `base` as it exists on disk, each name (of a file, folder or link)
// matched without regard to letter case (ASCII and full-width Latin): an installation copied from
// another system keeps whatever case its files had. An exact match wins; otherwise the first match
// in listing order. From the first name that does not exist in any case on, the names stay as
// written, so a file or folder created from the answer never duplicates one that exists in
// another case. `base` is taken as
// written; `relative` may use "/" or "\" between names.
std::string ResolveUnder(const std::string& base, const std::string& relative);

}  // namespace fsys
