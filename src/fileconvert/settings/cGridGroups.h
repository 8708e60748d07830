#pragma once
#include <string_view>

#include "fileconvert/settings/GridCollection.h"
#include "fileconvert/settings/cGridGroup.h"

// The grid layouts of one grid manager, keyed by the name of their file.
class cGridGroups : public GridCollection<cGridGroup> {
public:
    EntryPtr Add(std::string_view Key) { return AddEntry(Key); }
};
