#pragma once
#include <cstdint>
#include <string>

#include "support/cItemBase.h"

// A second-level entry of the item model (a file of a folder, a key of an ini section, ...).
class cSubItem : public cItemBase {
public:
    // Free attribute number.
    std::int32_t attrib() const { return attrib_; }
    void attrib(std::int32_t v) { attrib_ = v; }
    // An earlier name of the entry.
    const std::string& BeforeName() const { return Rare(RareField::Extra); }
    void BeforeName(std::string v) { Rare(RareField::Extra, std::move(v)); }

private:
    std::int32_t attrib_ = 0;
};
