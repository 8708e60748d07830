#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Constants.h"
#include "platform/jet/Properties.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefs.h"

namespace jet {

namespace detail {
struct TableMeta;
}

// An open database. Two Database objects on one file in one workspace share one connection.
//
// SQL is Jet SQL: it is translated before SQLite sees it (TRUE/FALSE as -1/0, #yyyy/mm/dd# dates,
// "text" literals, [names], & for joining texts, UPDATE ... INNER JOIN ... SET, [SELECT ...]. AS x
// derived tables, nested parenthesised joins, ALTER TABLE t ALTER COLUMN f COUNTER(next, step),
// and the DDL below). Errors are vb::VbError with the engine's numbers.
//
// DDL: CREATE TABLE t (f type [(size)] [NOT NULL] [DEFAULT expr] [CONSTRAINT name] [PRIMARY KEY |
// UNIQUE], ..., [CONSTRAINT name PRIMARY KEY | UNIQUE (f, ...)]), CREATE [UNIQUE] INDEX i ON t (f
// [ASC|DESC], ...) [WITH PRIMARY | DISALLOW NULL | IGNORE NULL], CREATE VIEW q AS SELECT ...,
// DROP TABLE | VIEW t, DROP INDEX i ON t, ALTER TABLE t ADD [COLUMN] f type | DROP [COLUMN] f.
// Types: TEXT[(n)] (255 without n), CHAR, VARCHAR; MEMO, LONGTEXT; BYTE; SHORT, SMALLINT
// (16-bit Integer); LONG, INT, INTEGER (32-bit Long, as in Jet SQL); SINGLE, REAL; DOUBLE, FLOAT;
// CURRENCY, MONEY; DATETIME, DATE; YESNO, BIT, LOGICAL; COUNTER[(next, step)], AUTOINCREMENT;
// BINARY; LONGBINARY, OLEOBJECT; GUID. Text columns created by DDL allow zero-length texts.
class Database : public std::enable_shared_from_this<Database> {
public:
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The path the database was opened with.
    const std::string& Name() const { return name_; }
    bool IsOpen() const { return conn_ != nullptr; }

    // Runs an action query. Without dbFailOnError rows that cannot be written are passed over.
    void Execute(std::string_view sql, long options = 0);
    // Same, with ? placeholders bound to the values in order.
    void Execute(std::string_view sql, const std::vector<vb::Variant>& parameters, long options = 0);
    // Rows changed by the last Execute.
    long RecordsAffected() const { return recordsAffected_; }

    // A table or view name, or a SELECT statement.
    std::shared_ptr<Recordset> OpenRecordset(std::string_view source, int type = dbOpenDynaset, long options = 0);
    // A SELECT statement with ? placeholders bound to the values in order.
    std::shared_ptr<Recordset> OpenRecordset(std::string_view sql, const std::vector<vb::Variant>& parameters,
                                             int type = dbOpenDynaset, long options = 0);
    // Whether a query would open: translated and prepared as OpenRecordset does, without reading a
    // row, so that it costs the same on a large table as on an empty one. Raises the error opening
    // would raise (3078 for a table the database lacks, 3061 for an unknown field, ...).
    //
    // A stand-in is a table the query may name before it exists, checked as if it held the layout
    // of another table of the database: a table that the caller will make later from that one.
    // Nothing of the database changes.
    struct StandIn {
        std::string table;
        std::string layoutOf;
    };
    void CheckQuery(std::string_view source, const std::vector<StandIn>& standIns = {});

    jet::TableDefs& TableDefs();
    std::shared_ptr<TableDef> CreateTableDef(std::string name = {}, std::int32_t attributes = 0) const;
    jet::Properties& Properties();

    // Changes the password ("" for none); 3031 when the old one is wrong.
    void NewPassword(std::string_view oldPassword, std::string_view newPassword);
    // A consistent copy of the database, taken while it is open (pending writes included); an
    // existing file at the path is replaced.
    void BackupTo(const std::string& path);
    // Checks every tree of the file and that each page is in exactly one tree or in the free list:
    // 3049 naming the file when it is damaged. Opening checks only the schema. Writes held back
    // are committed first; 3219 inside a transaction.
    void QuickCheck();
    // Closes the database; its open recordsets are closed too.
    void Close();

private:
    friend class Workspace;
    friend class RecordsetImpl;
    friend class TableCopy;
    Database(std::string name, std::shared_ptr<detail::Connection> conn);
    detail::Connection& connection() const;  // 3420 once closed
    void execute(detail::Connection& conn, std::string_view sql, const std::vector<vb::Variant>& parameters, long options);
    std::shared_ptr<Recordset> open(std::string_view source, const std::vector<vb::Variant>* parameters, int type);
    // The SELECT a source of OpenRecordset stands for: a table or view name alone becomes its query.
    std::string selectText(detail::Connection& conn, std::string_view source) const;
    void trackRecordset(const std::shared_ptr<Recordset>& rs);
    // Gives counters to the rows an INSERT added after the row id.
    void numberNewRows(const detail::TableMeta& table, std::int64_t lastRowid);

    std::string name_;
    std::shared_ptr<detail::Connection> conn_;
    std::unique_ptr<jet::TableDefs> tableDefs_;
    jet::Properties properties_;
    long recordsAffected_ = 0;
    std::vector<std::weak_ptr<Recordset>> recordsets_;
};

}  // namespace jet
