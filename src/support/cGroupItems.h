#pragma once
#include "support/ItemCollection.h"
#include "support/cGroupItem.h"

// The first level of the item model: folders of a file inventory, sections of an ini file, ...
class cGroupItems : public ItemCollection<cGroupItem> {};
