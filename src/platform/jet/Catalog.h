#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/TableMeta.h"

struct sqlite3_stmt;

namespace jet::detail {

class Connection;

// The hidden tables that keep what SQLite does not: the engine's type, size, attributes, default
// expression, AllowZeroLength and Required of each column, counters, index flags, user-defined
// properties and the password hash. Table metadata is cached per connection and reloaded after a
// schema change.
class Catalog {
public:
    explicit Catalog(Connection& conn) : conn_(conn) {}

    struct Entry {
        std::string name;
        bool isView = false;
        bool system = false;
    };
    // Tables and views, in the engine's stable order (names without regard to case).
    const std::vector<Entry>& entries();
    // nullptr when there is no such table or view.
    std::shared_ptr<const TableMeta> find(std::string_view name);
    // Changes with every schema change seen by this connection.
    long long stamp();
    static bool IsSystemName(std::string_view name);

    // Creates the hidden tables when missing.
    void ensure();
    void createTable(const TableMeta& definition);
    void dropTable(std::string_view table);
    void addColumn(std::string_view table, const ColumnMeta& column);
    void dropColumn(std::string_view table, std::string_view column);
    // Stores a column's changed definition (default, AllowZeroLength, Required, attributes).
    void updateColumn(std::string_view table, const ColumnMeta& column);
    void createIndex(std::string_view table, const IndexMeta& index);
    void dropIndex(std::string_view table, std::string_view index);
    void setProperty(std::string_view table, std::string_view column, const PropertyMeta& property);
    void deleteProperty(std::string_view table, std::string_view column, std::string_view name);
    void createView(std::string_view name, std::string_view sqliteSelect);
    void dropView(std::string_view name);

    // The counter of a column (created for counters when first asked).
    std::shared_ptr<CounterState> counter(std::string_view table, std::string_view column);
    // Sets the next value and step, turning the column into a counter when it is not one.
    void setCounter(std::string_view table, std::string_view column, std::int64_t next, std::int64_t step);
    // Writes counters changed since the last call (inside the open transaction).
    void flushCounters();

    std::optional<std::string> passwordHash();
    void setPasswordHash(const std::optional<std::string>& hash);

    // Forgets cached metadata (after a rollback or a change by SQL).
    void invalidate();

private:
    std::shared_ptr<TableMeta> load(const Entry& entry);
    // Runs a catalogue query on the rows of one table (nothing without a catalogue).
    void eachRow(const char* sql, std::string_view table, const std::function<void(sqlite3_stmt*)>& row);
    const Entry* entry(std::string_view name);
    bool hasCatalogue();
    void changed();
    std::string createSql(const TableMeta& meta) const;
    void rewriteTableSql(const TableMeta& meta);
    void insertColumnRow(std::string_view table, const ColumnMeta& column, int ordinal);
    // Deletes the catalogue's rows of a table (of one column of it when given).
    void deleteRows(std::initializer_list<const char*> tables, std::string_view table,
                    std::optional<std::string_view> column);

    Connection& conn_;
    std::vector<Entry> entries_;
    bool entriesValid_ = false;
    long long schemaVersion_ = -1;
    long long stamp_ = 0;
    std::map<std::string, std::shared_ptr<TableMeta>> tables_;  // by folded name
    std::map<std::pair<std::string, std::string>, std::shared_ptr<CounterState>> counters_;  // folded names
    std::optional<bool> hasCatalogue_;
};

}  // namespace jet::detail
