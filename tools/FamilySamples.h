#pragma once
#include <string_view>

#include "DatabaseBuilder.h"

namespace installgen {

// Numbered per-user members of the families whose rows the sample files give for the base table
// (saved searches, actions, ranks, description templates): each member is a copy of the base
// table's layout holding a slice of its rows.
class FamilySamples {
public:
    explicit FamilySamples(DatabaseBuilder& db) : db_(db) {}

    void Write();

private:
    // Creates base + suffix and copies `count` base rows from position `first` (0-based) on, in
    // the base table's key order; counter fields get new numbers.
    void CopyMember(std::string_view base, std::string_view suffix, std::string_view order, int first, int count);

    DatabaseBuilder& db_;
};

}  // namespace installgen
