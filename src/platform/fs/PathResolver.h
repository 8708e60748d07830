#pragma once
#include <string>

namespace fsys {

// The path of `relative` below `base` as it exists on disk, each name matched without regard to
// letter case (ASCII and full-width Latin): an installation copied from another system keeps
// whatever case its files had. An exact match wins; otherwise the first match in listing order.
// From the first name that does not exist in any case on, the names stay as written, so a folder
// created from the answer never duplicates one that exists in another case. `base` is taken as
// written; `relative` may use "/" or "\" between names.
// A link in another case is taken for a folder as any folder is, and followed to the names below it
// (a folder of the new installation an administrator placed elsewhere); where a folder and a link
// match, the folder is taken. Below a link that leads nowhere the names stay as written. With
// `file`, the last name is a file's, and a link in another case is taken for it whatever it leads
// to: a file written under the name goes through the link (or is refused), never beside it under a
// name that differs only in case.
std::string ResolveUnder(const std::string& base, const std::string& relative, bool file = false);

}  // namespace fsys
