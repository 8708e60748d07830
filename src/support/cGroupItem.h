#pragma once
#include <memory>
#include <utility>

#include "support/cItemBase.h"

class cSubItems;

// A first-level entry of the item model (a folder, an ini section, ...) with its child collection.
class cGroupItem : public cItemBase {
public:
    // The child collection, created empty on the first read.
    const std::shared_ptr<::cSubItems>& cSubItems();
    // Shares the given collection (not a copy).
    void cSubItems(std::shared_ptr<::cSubItems> items) { subItems_ = std::move(items); }

private:
    std::shared_ptr<::cSubItems> subItems_;
};
