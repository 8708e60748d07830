#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class cGroupItem;
class cGroupItems;

// One processed-file list of a run (source paths or destination paths) in its item-model form:
// one unkeyed group per folder (Name = the path up to its last "/"), one unkeyed entry per file
// (Name = the full path, Value = its size when added, Action 1 copied or converted, 0 examined and
// left as it was). Groups and entries keep the order of their first registration.
//
// Paths and folders are found through a hash index, so registering a file costs the same with
// sixteen or sixteen thousand files in its folder. Names compare exactly: on this platform "a.jpg"
// and "a.jpg " are two files. Change the list only through Add, which keeps the index in step.
// The index views the names the entries themselves hold rather than copying every path: entries
// are never renamed or removed, and the list keeps them alive.
class cProcessedFiles {
public:
    cProcessedFiles();

    const cGroupItems& Items() const { return *items_; }

    // Adds the file under its folder with this Action and size, unless the list holds the path
    // already: an entry is never changed once added. A path without a folder is not registered.
    // Answers whether the file was added.
    bool Add(const std::string& path, std::int32_t action, double size);
    bool Contains(std::string_view path) const { return paths_.count(path) > 0; }

private:
    std::shared_ptr<cGroupItems> items_;
    std::unordered_map<std::string_view, std::shared_ptr<cGroupItem>> folders_;
    std::unordered_set<std::string_view> paths_;
};
