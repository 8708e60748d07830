#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/vb/Variant.h"

struct sqlite3;

namespace jet {

class Database;

// Copies the rows of a query on one table into a table of another database with one
// INSERT ... SELECT on the target's connection, the file the source really has open attached
// read-only for it. The rows, their values and the target's counter come out as a copy through
// AddNew and Update leaves them, at the cost of SQLite's own copy.
//
// A row that such a copy would refuse or convert (a text too long for its column, Null or "" where
// a value is required, a value stored in another form than its column's) is not copied: the copy
// stops before it, so that the caller copies it and the rest through recordsets, which raise the
// engine's errors. A failed insert (a duplicate key) stops the copy before its row the same way.
class TableCopy {
public:
    // How a value is carried, one per column of the source query, in its order; the target column
    // is the one of the same name.
    struct Column {
        bool trimmed = false;  // a text without the blanks at either end; Null gives ""
        vb::Variant ifNull;    // otherwise what a Null becomes (Null: it stays Null)
    };
    struct Result {
        long copied = 0;
        bool complete = false;  // false: the caller goes on with row copied + 1 of the query
    };

    TableCopy(Database& source, std::string_view sourceQuery, Database& target, std::string_view targetTable,
              const std::vector<Column>& columns);
    ~TableCopy();
    TableCopy(const TableCopy&) = delete;
    TableCopy& operator=(const TableCopy&) = delete;

    // Whether one statement can make the copy: the query reads one table without joins,
    // subqueries or parameters; its columns and the target's match one to one by name, each of
    // the same type (Text and Memo count as one); both databases are outside a transaction and
    // are not the same file.
    bool Possible() const { return plan_ != nullptr; }
    // Copies in the order of the query. rowDone(n) is called once the first n rows are in the
    // target, for every n. An exception from rowDone ends the copy with the rows before it kept
    // and is passed on.
    Result Run(const std::function<void(long)>& rowDone);

private:
    struct Plan;
    std::unique_ptr<Plan> plan_;
};

namespace detail {
// The functions the copy's statement uses, registered on every connection.
void RegisterTableCopyFunctions(sqlite3* db);
}  // namespace detail

}  // namespace jet
