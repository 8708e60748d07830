#pragma once
#include <memory>
#include <utility>

class cGroupItems;

// A holder of one item model (the file conversion core keeps an ini file's model in one).
class cItemStruct {
public:
    // The held collection, created empty on the first read.
    const std::shared_ptr<::cGroupItems>& cGroupItems();
    // Shares the given collection (not a copy).
    void cGroupItems(std::shared_ptr<::cGroupItems> items) { groupItems_ = std::move(items); }

private:
    std::shared_ptr<::cGroupItems> groupItems_;
};
