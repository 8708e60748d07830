#include "support/cGroupItem.h"

#include "support/cSubItems.h"

const std::shared_ptr<cSubItems>& cGroupItem::cSubItems() {
    if (!subItems_) subItems_ = std::make_shared<::cSubItems>();
    return subItems_;
}
