#pragma once
#include <string_view>

namespace jet::detail {

class Connection;

// The check of a database file before work that would spread its damage: a backup copies the file
// page by page, and a write takes its next page from the free list. Each tree is checked on its
// own (a table with its indexes, as SQLite's full check sees them), and every page SQLite counts
// is accounted for: in exactly one tree or in the free list, none missing. The whole-file check of
// SQLite cannot stand in for the second part: the one of this system's SQLite takes a database
// with views for a partial one now and then, and then leaves the free list and unused pages out.
// What SQLite accepts is accepted: bytes past the last page of the file are none of its pages.
//
// The check runs on a thread of its own while the calling thread runs the busy hook, so that a
// window keeps answering: one table's check is a single step of SQLite's.
class FileCheck {
public:
    // Raises 3049 naming `name` when the file is damaged; 3219 inside a workspace transaction,
    // whose changes the file does not hold yet.
    static void Run(Connection& conn, std::string_view name);
};

}  // namespace jet::detail
