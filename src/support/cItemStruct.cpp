#include "support/cItemStruct.h"

#include "support/cGroupItems.h"

const std::shared_ptr<cGroupItems>& cItemStruct::cGroupItems() {
    if (!groupItems_) groupItems_ = std::make_shared<::cGroupItems>();
    return groupItems_;
}
