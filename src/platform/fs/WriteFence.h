#pragma once
#include <optional>
#include <string>

// Where a write really lands, and the folder trees no write may land in.
//
// A name in a folder can be a symbolic link, and so can every folder on the way to it: a write to
// the path lands where the links lead. The file layer's own writes (CopyFile, ReplaceFile,
// CreateFolders, Move, RenameOver, DeleteFile, DeleteFolder, SetAttributes and the time setters)
// refuse a path that lands in a fenced tree with error 70, naming the link that leads there; a
// writer that writes otherwise (the database engine) asks FencedBy or RequireUnfenced first.
namespace fsys {

// The path a write to `path` lands on: each symbolic link on it followed, folders and the last
// name alike, as the system follows them, ".." applied to the folder it is met in; from the first
// name that does not exist on, the names stay as written. A relative path is taken from the
// current folder. While a fence stands, the answer for a folder is kept and asked once.
std::string WhereWriteLands(const std::string& path);

// The first symbolic link on the way to `path` that leads to nothing (its target missing, or a
// loop of links), as met on the way; "" when there is none.
std::string DanglingLinkOn(const std::string& path);

// While it stands, no write of this process lands in `tree` (the old installation during a
// conversion), except below `open` where that lies inside the tree (a program folder kept inside
// the old one). Both are resolved when the fence is raised; `label` names the tree in messages.
// Fences may stand one inside another.
class WriteFence {
public:
    explicit WriteFence(const std::string& tree, const std::string& open = {},
                        const std::string& label = "書き込まないフォルダ");
    ~WriteFence();
    WriteFence(const WriteFence&) = delete;
    WriteFence& operator=(const WriteFence&) = delete;
};

// A write to a path that lands in a fenced tree: the link that leads it there, as written on the
// way to the path (the path itself where no link does), the place it lands and the tree's label.
struct FencedWrite {
    std::string link;
    std::string landing;
    std::string label;
};
// Where a write to `path` lands in a fenced tree; nothing when it lands outside every fence, or
// none stands.
std::optional<FencedWrite> FencedBy(const std::string& path);
// Raises error 70 naming the path and the link when a write to `path` would land in a fenced tree.
void RequireUnfenced(const std::string& path);

}  // namespace fsys
