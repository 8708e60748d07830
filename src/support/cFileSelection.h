#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "support/ProxyIterator.h"
#include "support/TextArena.h"

class cSubItem;

// Files chosen from a run's inventory for one step, in inventory order: each one's full path
// (Name) and the part of it a pattern captured (Tag), read through "->" as entries of the item
// model. A step may choose every picture of a shop, so a file is the inventory's own entry (its
// path is not copied) and a Tag that ends the path (as a captured tail does) is no second copy;
// other tags share one arena. Records and tags grow in blocks, without a second copy.
class cFileSelection {
public:
    class File {
    public:
        const File* operator->() const { return this; }
        std::string Name() const { return std::string(NameView()); }
        std::string Tag() const { return std::string(TagView()); }
        std::string_view NameView() const;
        std::string_view TagView() const;

    private:
        template <class, class, class> friend class ProxyIterator;
        friend class cFileSelection;
        File(const cFileSelection* selection, std::size_t id) : selection_(selection), id_(id) {}
        const cFileSelection* selection_;
        std::size_t id_;
    };

    using iterator = ProxyIterator<cFileSelection, File, NextPosition>;

    // An entry of the inventory, kept alive by the selection.
    void Add(std::shared_ptr<const cSubItem> file, std::string_view tag);
    // A file named outside the inventory.
    void Add(std::string_view name, std::string_view tag);
    std::int32_t Count() const { return static_cast<std::int32_t>(files_.size()); }
    // The file at a position, 1 to Count; error 9 outside.
    File Item(std::int32_t position) const;
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, files_.size()); }

private:
    struct Record {
        std::shared_ptr<const cSubItem> file;
        std::uint32_t tagOffset;  // in the path, or in the arena
        std::uint32_t tagSize : 31;
        std::uint32_t tagInPath : 1;
    };

    TextArena arena_;
    std::deque<Record> files_;
};
