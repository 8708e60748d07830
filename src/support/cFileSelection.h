#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/ProxyIterator.h"

// Files chosen from a run's inventory for one step, in inventory order: each one's full path
// (Name) and the part of it a pattern captured (Tag), read through "->" as entries of the item
// model. A step may choose every picture of a shop, so the texts share one arena and a Tag that
// ends its path (as a captured tail does) is no second copy.
class cFileSelection {
public:
    class File {
    public:
        const File* operator->() const { return this; }
        std::string Name() const { return std::string(NameView()); }
        std::string Tag() const { return std::string(TagView()); }
        std::string_view NameView() const { return selection_->Text(selection_->files_[id_].name); }
        std::string_view TagView() const { return selection_->Text(selection_->files_[id_].tag); }

    private:
        template <class, class, class> friend class ProxyIterator;
        friend class cFileSelection;
        File(const cFileSelection* selection, std::size_t id) : selection_(selection), id_(id) {}
        const cFileSelection* selection_;
        std::size_t id_;
    };

    using iterator = ProxyIterator<cFileSelection, File, NextPosition>;

    void Add(std::string_view name, std::string_view tag);
    std::int32_t Count() const { return static_cast<std::int32_t>(files_.size()); }
    // The file at a position, 1 to Count; error 9 outside.
    File Item(std::int32_t position) const;
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, files_.size()); }

private:
    struct Piece {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };
    struct Record {
        Piece name, tag;
    };
    std::string_view Text(Piece piece) const { return {arena_.data() + piece.offset, piece.size}; }

    std::string arena_;
    std::vector<Record> files_;
};
