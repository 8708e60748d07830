#pragma once
#include "support/ItemCollection.h"
#include "support/cSubItem.h"

// The second level of the item model, owned by a cGroupItem: files of a folder, keys of a section, ...
class cSubItems : public ItemCollection<cSubItem> {};
