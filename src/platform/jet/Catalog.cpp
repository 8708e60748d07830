#include "platform/vb/VbError.h"
#include "platform/jet/Catalog.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/jet/Connection.h"
#include "platform/jet/DefaultExpression.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetLexer.h"
#include "platform/jet/TextCollation.h"
#include "platform/jet/ValueCodec.h"

namespace jet::detail {
namespace {

constexpr const char* kColumns = "MSysVnColumns";
constexpr const char* kIndexes = "MSysVnIndexes";
constexpr const char* kProperties = "MSysVnProperties";
constexpr const char* kInfo = "MSysVnInfo";

std::string text(sqlite3_stmt* st, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, i))) : std::string();
}

void bindText(sqlite3_stmt* st, int i, std::string_view s) {
    sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// The storage SQLite gets for each of the engine's types.
std::string storageType(int type) {
    switch (type) {
    case dbBoolean:
    case dbByte:
    case dbInteger:
    case dbLong: return "INTEGER";
    case dbCurrency:
    case dbSingle:
    case dbDouble: return "REAL";
    case dbText:
    case dbMemo: return std::string("TEXT COLLATE ") + kTextCollation;
    case dbBinary:
    case dbLongBinary: return "BLOB";
    default: return "TEXT";  // Date (ISO-8601), GUID
    }
}

// The type of a column that the catalogue does not describe, from SQLite's declared type.
int inferredType(std::string decl) {
    for (char& c : decl) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (decl.find("INT") != std::string::npos) return dbLong;
    if (decl.find("BOOL") != std::string::npos) return dbBoolean;
    if (decl.find("DATE") != std::string::npos || decl.find("TIME") != std::string::npos) return dbDate;
    if (decl.find("CHAR") != std::string::npos || decl.find("TEXT") != std::string::npos ||
        decl.find("CLOB") != std::string::npos || decl.empty())
        return dbMemo;
    if (decl.find("BLOB") != std::string::npos) return dbLongBinary;
    return dbDouble;
}

std::string joinIndexColumns(const IndexMeta& ix) {
    std::string out;
    for (size_t i = 0; i < ix.columns.size(); ++i) {
        if (i) out += '\x1f';
        out += (i < ix.descending.size() && ix.descending[i]) ? '-' : '+';
        out += ix.columns[i];
    }
    return out;
}

void splitIndexColumns(const std::string& s, IndexMeta& ix) {
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find('\x1f', start);
        if (end == std::string::npos) end = s.size();
        ix.descending.push_back(s[start] == '-');
        ix.columns.push_back(s.substr(start + 1, end - start - 1));
        start = end + 1;
    }
}

std::pair<std::string, std::string> counterKey(std::string_view table, std::string_view column) {
    return {FoldCase(table), FoldCase(column)};
}

}  // namespace

bool Catalog::IsSystemName(std::string_view name) {
    const std::string f = FoldCase(name.substr(0, 7));
    return f.rfind("msys", 0) == 0 || f.rfind("sqlite_", 0) == 0;
}

long long Catalog::stamp() {
    entries();
    return stamp_;
}

const std::vector<Catalog::Entry>& Catalog::entries() {
    sqlite3_stmt* v = conn_.cached("PRAGMA schema_version");
    conn_.step(v, "PRAGMA schema_version", "DAO.Database");
    const long long version = sqlite3_column_int64(v, 0);
    sqlite3_reset(v);
    if (version != schemaVersion_) {
        // Changed by SQL or by another connection: everything cached may be stale.
        schemaVersion_ = version;
        entriesValid_ = false;
        tables_.clear();
        hasCatalogue_.reset();
        ++stamp_;
    }
    if (entriesValid_) return entries_;
    entries_.clear();
    sqlite3_stmt* st = conn_.cached("SELECT name, type FROM sqlite_schema WHERE type IN ('table','view')");
    while (conn_.step(st, "sqlite_schema", "DAO.Database") == SQLITE_ROW) {
        Entry e;
        e.name = text(st, 0);
        e.isView = text(st, 1) == "view";
        e.system = IsSystemName(e.name);
        entries_.push_back(std::move(e));
    }
    sqlite3_reset(st);
    if (!entries_.empty()) entries_.push_back(Entry{"sqlite_schema", false, true});
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        const int c = CompareNoCase(a.name, b.name);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    entriesValid_ = true;
    return entries_;
}

const Catalog::Entry* Catalog::entry(std::string_view name) {
    const auto& all = entries();
    for (const Entry& e : all)
        if (e.name == name) return &e;
    for (const Entry& e : all)
        if (EqualsNoCase(e.name, name)) return &e;
    return nullptr;
}

std::shared_ptr<const TableMeta> Catalog::find(std::string_view name) {
    const Entry* e = entry(name);
    if (!e) return nullptr;
    const std::string key = FoldCase(e->name);
    auto it = tables_.find(key);
    if (it == tables_.end()) it = tables_.emplace(key, load(*e)).first;
    return it->second;
}

bool Catalog::hasCatalogue() {
    if (!hasCatalogue_) {
        sqlite3_stmt* st = conn_.cached("SELECT 1 FROM sqlite_schema WHERE type='table' AND name='MSysVnColumns'");
        hasCatalogue_ = conn_.step(st, "sqlite_schema", "DAO.Database") == SQLITE_ROW;
        sqlite3_reset(st);
    }
    return *hasCatalogue_;
}

void Catalog::eachRow(const char* sql, std::string_view table, const std::function<void(sqlite3_stmt*)>& row) {
    if (!hasCatalogue()) return;
    sqlite3_stmt* st = conn_.cached(sql);
    bindText(st, 1, table);
    while (conn_.step(st, table, "DAO.Database") == SQLITE_ROW) row(st);
    sqlite3_reset(st);
}

std::shared_ptr<TableMeta> Catalog::load(const Entry& e) {
    auto meta = std::make_shared<TableMeta>();
    meta->name = e.name;
    meta->isView = e.isView;
    meta->system = e.system;

    struct Row {
        ColumnMeta column;
        std::int64_t next = 1, step = 1;
    };
    std::vector<Row> rows;
    eachRow("SELECT col, type, size, attributes, allow_zero_length, required, default_value, counter_next, counter_step "
            "FROM MSysVnColumns WHERE tbl=?",
            e.name, [&](sqlite3_stmt* st) {
                Row r;
                r.column.name = text(st, 0);
                r.column.type = sqlite3_column_int(st, 1);
                r.column.size = sqlite3_column_int(st, 2);
                r.column.attributes = sqlite3_column_int(st, 3);
                r.column.allowZeroLength = sqlite3_column_int(st, 4) != 0;
                r.column.required = sqlite3_column_int(st, 5) != 0;
                r.column.defaultValue = text(st, 6);
                if (sqlite3_column_type(st, 7) != SQLITE_NULL) r.next = sqlite3_column_int64(st, 7);
                if (sqlite3_column_type(st, 8) != SQLITE_NULL) r.step = sqlite3_column_int64(st, 8);
                rows.push_back(std::move(r));
            });

    Statement info = conn_.prepare("PRAGMA table_info(" + QuoteIdent(e.name) + ")", e.name);
    while (conn_.step(info.get(), e.name, "DAO.Database") == SQLITE_ROW) {
        const std::string name = text(info.get(), 1);
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return EqualsNoCase(r.column.name, name); });
        ColumnMeta c;
        if (row != rows.end()) {
            c = row->column;
            c.name = name;
            if (c.isCounter()) {
                auto& slot = counters_[counterKey(e.name, name)];
                if (!slot) slot = std::make_shared<CounterState>(CounterState{row->next, row->step, false});
                c.counter = slot;
            }
        } else {
            c.name = name;
            c.type = inferredType(text(info.get(), 2));
            c.allowZeroLength = true;
            c.defaultValue = text(info.get(), 4);
        }
        meta->columns.push_back(std::move(c));
    }

    eachRow("SELECT name, sql_name, is_primary, is_unique, is_required, ignore_nulls, columns FROM MSysVnIndexes "
            "WHERE tbl=? ORDER BY rowid",
            e.name, [&](sqlite3_stmt* st) {
                IndexMeta ix;
                ix.name = text(st, 0);
                ix.sqlName = text(st, 1);
                ix.primary = sqlite3_column_int(st, 2) != 0;
                ix.unique = sqlite3_column_int(st, 3) != 0;
                ix.required = sqlite3_column_int(st, 4) != 0;
                ix.ignoreNulls = sqlite3_column_int(st, 5) != 0;
                splitIndexColumns(text(st, 6), ix);
                meta->indexes.push_back(std::move(ix));
            });
    eachRow("SELECT col, name, type, value FROM MSysVnProperties WHERE tbl=? ORDER BY rowid", e.name,
            [&](sqlite3_stmt* st) {
                PropertyMeta p;
                p.column = text(st, 0);
                p.name = text(st, 1);
                p.type = sqlite3_column_int(st, 2);
                p.value = ValueCodec::Read(st, 3, p.type);
                meta->properties.push_back(std::move(p));
            });
    return meta;
}

void Catalog::changed() {
    ++stamp_;
    entriesValid_ = false;
    tables_.clear();
    hasCatalogue_.reset();
}

void Catalog::invalidate() {
    changed();
    // A rollback may have taken back counter values already written: write them again.
    for (auto& [key, state] : counters_) state->dirty = true;
}

void Catalog::ensure() {
    if (hasCatalogue()) return;
    conn_.beforeWrite();
    conn_.exec(
        "CREATE TABLE IF NOT EXISTS \"MSysVnInfo\"(name TEXT PRIMARY KEY, value);"
        "CREATE TABLE IF NOT EXISTS \"MSysVnColumns\"(tbl TEXT NOT NULL, col TEXT NOT NULL, ord INTEGER, type INTEGER, "
        "size INTEGER, attributes INTEGER, allow_zero_length INTEGER, required INTEGER, default_value TEXT, "
        "counter_next INTEGER, counter_step INTEGER, PRIMARY KEY(tbl, col));"
        "CREATE TABLE IF NOT EXISTS \"MSysVnIndexes\"(tbl TEXT NOT NULL, name TEXT NOT NULL, sql_name TEXT, "
        "is_primary INTEGER, is_unique INTEGER, is_required INTEGER, ignore_nulls INTEGER, columns TEXT, "
        "PRIMARY KEY(tbl, name));"
        "CREATE TABLE IF NOT EXISTS \"MSysVnProperties\"(tbl TEXT NOT NULL, col TEXT NOT NULL, name TEXT NOT NULL, "
        "type INTEGER, value, PRIMARY KEY(tbl, col, name));"
        "INSERT OR IGNORE INTO \"MSysVnInfo\"(name, value) VALUES ('format', 1);");
    changed();
}

std::string Catalog::createSql(const TableMeta& meta) const {
    std::string sql = "CREATE TABLE " + QuoteIdent(meta.name) + " (";
    for (size_t i = 0; i < meta.columns.size(); ++i) {
        const ColumnMeta& c = meta.columns[i];
        if (i) sql += ", ";
        sql += QuoteIdent(c.name) + " " + storageType(c.type);
        if (auto literal = DefaultExpression::SqlLiteral(c.defaultValue)) {
            // The literal is stored in the column's own form (a Boolean default as -1/0).
            try {
                const vb::Variant v = ValueCodec::ToColumn(DefaultExpression::Evaluate(c.defaultValue), c, c.name);
                if (c.type == dbBoolean) literal = v.get<bool>() ? "-1" : "0";
                else if (c.type == dbDate && v.holds<vb::Date>()) literal = QuoteText(ValueCodec::DateText(v.get<vb::Date>()));
                sql += " DEFAULT " + *literal;
            } catch (const vb::VbError&) {
                // A default that does not fit the column is refused by AddNew instead.
            }
        } else if (c.type == dbBoolean) {
            sql += " DEFAULT 0";
        }
    }
    return sql + ")";
}

void Catalog::insertColumnRow(std::string_view table, const ColumnMeta& c, int ordinal) {
    sqlite3_stmt* st = conn_.cached(
        "INSERT OR REPLACE INTO MSysVnColumns(tbl, col, ord, type, size, attributes, allow_zero_length, required, "
        "default_value, counter_next, counter_step) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    bindText(st, 1, table);
    bindText(st, 2, c.name);
    sqlite3_bind_int(st, 3, ordinal);
    sqlite3_bind_int(st, 4, c.type);
    sqlite3_bind_int64(st, 5, c.size);
    sqlite3_bind_int(st, 6, c.attributes);
    sqlite3_bind_int(st, 7, c.allowZeroLength);
    sqlite3_bind_int(st, 8, c.required);
    bindText(st, 9, c.defaultValue);
    if (c.isCounter()) {
        const auto state = c.counter ? c.counter : counter(table, c.name);
        sqlite3_bind_int64(st, 10, state ? state->next : 1);
        sqlite3_bind_int64(st, 11, state ? state->step : 1);
    }
    conn_.step(st, kColumns, "DAO.Database");
    sqlite3_reset(st);
}

void Catalog::createTable(const TableMeta& definition) {
    if (definition.columns.empty()) conn_.raise(errors::NoFieldsDefined, "DAO.TableDefs");
    if (entry(definition.name)) conn_.raise(errors::TableExists, "DAO.TableDefs", definition.name);
    for (size_t i = 0; i < definition.columns.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (EqualsNoCase(definition.columns[i].name, definition.columns[j].name))
                conn_.raise(errors::DuplicateFieldName, "DAO.TableDefs", definition.columns[i].name);
    ensure();
    conn_.beforeWrite();
    conn_.exec(createSql(definition));
    for (size_t i = 0; i < definition.columns.size(); ++i) {
        const ColumnMeta& c = definition.columns[i];
        if (c.isCounter())
            counters_[counterKey(definition.name, c.name)] = std::make_shared<CounterState>(
                c.counter ? *c.counter : CounterState{});
        insertColumnRow(definition.name, c, static_cast<int>(i));
    }
    for (const PropertyMeta& p : definition.properties) setProperty(definition.name, p.column, p);
    changed();
    for (const IndexMeta& ix : definition.indexes) createIndex(definition.name, ix);
}

void Catalog::dropTable(std::string_view table) {
    const Entry* e = entry(table);
    if (!e || e->isView) conn_.raise(errors::TableDoesNotExist, "DAO.Database", table);
    const std::string name = e->name;
    conn_.beforeWrite();
    conn_.exec("DROP TABLE " + QuoteIdent(name));
    deleteRows({kColumns, kIndexes, kProperties}, name, std::nullopt);
    std::erase_if(counters_, [&](const auto& kv) { return kv.first.first == FoldCase(name); });
    changed();
}

void Catalog::deleteRows(std::initializer_list<const char*> tables, std::string_view table,
                         std::optional<std::string_view> column) {
    if (!hasCatalogue()) return;
    for (const char* t : tables) {
        sqlite3_stmt* st = conn_.cached(std::string("DELETE FROM ") + t + " WHERE tbl=?" + (column ? " AND col=?" : ""));
        bindText(st, 1, table);
        if (column) bindText(st, 2, *column);
        conn_.step(st, t, "DAO.Database");
        sqlite3_reset(st);
    }
}

void Catalog::addColumn(std::string_view table, const ColumnMeta& column) {
    const auto meta = find(table);
    if (!meta || meta->isView) conn_.raise(errors::TableDoesNotExist, "DAO.Fields", table);
    if (meta->findColumn(column.name) >= 0) conn_.raise(errors::DuplicateFieldName, "DAO.Fields", column.name);
    ensure();
    conn_.beforeWrite();
    TableMeta one;
    one.name = meta->name;
    one.columns.push_back(column);
    // The column clause is the one CREATE TABLE would write.
    const std::string create = createSql(one);
    const auto open = create.find('(');
    conn_.exec("ALTER TABLE " + QuoteIdent(meta->name) + " ADD COLUMN " + create.substr(open + 1, create.size() - open - 2));
    if (column.isCounter())
        counters_[counterKey(meta->name, column.name)] = std::make_shared<CounterState>(
            column.counter ? *column.counter : CounterState{});
    insertColumnRow(meta->name, column, static_cast<int>(meta->columns.size()));
    changed();
}

void Catalog::dropColumn(std::string_view table, std::string_view column) {
    const auto meta = find(table);
    if (!meta || meta->isView) conn_.raise(errors::TableDoesNotExist, "DAO.Fields", table);
    const int at = meta->findColumn(column);
    if (at < 0) conn_.raise(errors::ItemNotFound, "DAO.Fields", column);
    const std::string name = meta->columns[static_cast<size_t>(at)].name;
    conn_.beforeWrite();
    conn_.exec("ALTER TABLE " + QuoteIdent(meta->name) + " DROP COLUMN " + QuoteIdent(name));
    deleteRows({kColumns, kProperties}, meta->name, name);
    counters_.erase(counterKey(meta->name, name));
    changed();
}

void Catalog::updateColumn(std::string_view table, const ColumnMeta& column) {
    const auto meta = find(table);
    if (!meta || meta->isView) conn_.raise(errors::TableDoesNotExist, "DAO.Field", table);
    const int at = meta->findColumn(column.name);
    if (at < 0) conn_.raise(errors::ItemNotFound, "DAO.Field", column.name);
    ensure();
    conn_.beforeWrite();
    TableMeta updated = *meta;
    ColumnMeta& target = updated.columns[static_cast<size_t>(at)];
    const bool newDefault = target.defaultValue != column.defaultValue;
    const std::string name = target.name;  // as SQLite spells it
    auto counter = column.counter ? column.counter : target.counter;
    target = column;
    target.name = name;
    target.counter = counter;
    if (target.isCounter() && !target.counter) {
        auto& slot = counters_[counterKey(meta->name, target.name)];
        if (!slot) slot = std::make_shared<CounterState>();
        target.counter = slot;
    }
    insertColumnRow(meta->name, target, at);
    if (newDefault) rewriteTableSql(updated);
    changed();
}

void Catalog::rewriteTableSql(const TableMeta& meta) {
    // Defaults live in SQLite's schema too, so that INSERT statements get them. Rows that predate
    // a column added later read its default from the schema, so a table with rows keeps its text.
    Statement any = conn_.prepare("SELECT 1 FROM " + QuoteIdent(meta.name) + " LIMIT 1", meta.name);
    if (conn_.step(any.get(), meta.name, "DAO.Field") == SQLITE_ROW) return;
    sqlite3_stmt* v = conn_.cached("PRAGMA schema_version");
    conn_.step(v, "PRAGMA schema_version", "DAO.Field");
    const long long version = sqlite3_column_int64(v, 0);
    sqlite3_reset(v);
    conn_.exec("PRAGMA writable_schema=ON");
    Statement upd = conn_.prepare("UPDATE sqlite_schema SET sql=? WHERE type='table' AND name=?", meta.name);
    const std::string sql = createSql(meta);
    bindText(upd.get(), 1, sql);
    bindText(upd.get(), 2, meta.name);
    const int rc = sqlite3_step(upd.get());
    conn_.exec("PRAGMA schema_version=" + std::to_string(version + 1));
    conn_.exec("PRAGMA writable_schema=OFF");
    if (rc != SQLITE_DONE) conn_.fail(rc, meta.name, "DAO.Field");
}

void Catalog::createIndex(std::string_view table, const IndexMeta& index) {
    const auto meta = find(table);
    if (!meta || meta->isView) conn_.raise(errors::TableDoesNotExist, "DAO.Indexes", table);
    if (meta->findIndex(index.name)) conn_.raise(errors::IndexExists, "DAO.Indexes", index.name);
    if (index.primary)
        for (const IndexMeta& ix : meta->indexes)
            if (ix.primary) conn_.raise(errors::PrimaryKeyExists, "DAO.Indexes");
    if (index.columns.empty()) conn_.raise(errors::NoFieldsDefined, "DAO.Indexes");
    IndexMeta ix = index;
    std::string cols;
    for (size_t i = 0; i < ix.columns.size(); ++i) {
        const int at = meta->findColumn(ix.columns[i]);
        if (at < 0) conn_.raise(errors::ItemNotFound, "DAO.Indexes", ix.columns[i]);
        ix.columns[i] = meta->columns[static_cast<size_t>(at)].name;
        if (i) cols += ", ";
        cols += QuoteIdent(ix.columns[i]);
        if (i < ix.descending.size() && ix.descending[i]) cols += " DESC";
    }
    ix.descending.resize(ix.columns.size(), false);
    ix.sqlName = meta->name + "." + ix.name;
    ensure();
    conn_.beforeWrite();
    conn_.exec(std::string("CREATE ") + (ix.unique || ix.primary ? "UNIQUE " : "") + "INDEX " + QuoteIdent(ix.sqlName) +
               " ON " + QuoteIdent(meta->name) + " (" + cols + ")");
    sqlite3_stmt* st = conn_.cached(
        "INSERT OR REPLACE INTO MSysVnIndexes(tbl, name, sql_name, is_primary, is_unique, is_required, ignore_nulls, "
        "columns) VALUES (?,?,?,?,?,?,?,?)");
    bindText(st, 1, meta->name);
    bindText(st, 2, ix.name);
    bindText(st, 3, ix.sqlName);
    sqlite3_bind_int(st, 4, ix.primary);
    sqlite3_bind_int(st, 5, ix.unique || ix.primary);
    sqlite3_bind_int(st, 6, ix.required || ix.primary);
    sqlite3_bind_int(st, 7, ix.ignoreNulls);
    bindText(st, 8, joinIndexColumns(ix));
    conn_.step(st, kIndexes, "DAO.Indexes");
    sqlite3_reset(st);
    changed();
}

void Catalog::dropIndex(std::string_view table, std::string_view index) {
    const auto meta = find(table);
    if (!meta) conn_.raise(errors::TableDoesNotExist, "DAO.Indexes", table);
    const IndexMeta* ix = meta->findIndex(index);
    if (!ix) conn_.raise(errors::ItemNotFound, "DAO.Indexes", index);
    conn_.beforeWrite();
    conn_.exec("DROP INDEX IF EXISTS " + QuoteIdent(ix->sqlName));
    sqlite3_stmt* st = conn_.cached("DELETE FROM MSysVnIndexes WHERE tbl=? AND name=?");
    bindText(st, 1, meta->name);
    bindText(st, 2, ix->name);
    conn_.step(st, kIndexes, "DAO.Indexes");
    sqlite3_reset(st);
    changed();
}

void Catalog::setProperty(std::string_view table, std::string_view column, const PropertyMeta& p) {
    ensure();
    conn_.beforeWrite();
    sqlite3_stmt* st = conn_.cached("INSERT OR REPLACE INTO MSysVnProperties(tbl, col, name, type, value) VALUES (?,?,?,?,?)");
    bindText(st, 1, table);
    bindText(st, 2, column);
    bindText(st, 3, p.name);
    sqlite3_bind_int(st, 4, p.type);
    ColumnMeta asColumn;
    asColumn.type = p.type;
    const vb::Variant stored = ValueCodec::ToColumn(p.value, asColumn, p.name);
    ValueCodec::Bind(st, 5, stored);
    conn_.step(st, kProperties, "DAO.Properties");
    sqlite3_reset(st);
    changed();
}

void Catalog::deleteProperty(std::string_view table, std::string_view column, std::string_view name) {
    if (!hasCatalogue()) return;
    conn_.beforeWrite();
    sqlite3_stmt* st = conn_.cached("DELETE FROM MSysVnProperties WHERE tbl=? AND col=? AND name=?");
    bindText(st, 1, table);
    bindText(st, 2, column);
    bindText(st, 3, name);
    conn_.step(st, kProperties, "DAO.Properties");
    sqlite3_reset(st);
    changed();
}

void Catalog::createView(std::string_view name, std::string_view sqliteSelect) {
    if (entry(name)) conn_.raise(errors::TableExists, "DAO.Database", name);
    conn_.beforeWrite();
    conn_.exec("CREATE VIEW " + QuoteIdent(name) + " AS " + std::string(sqliteSelect));
    changed();
}

void Catalog::dropView(std::string_view name) {
    const Entry* e = entry(name);
    if (!e || !e->isView) conn_.raise(errors::NoSuchTable, "DAO.Database", name);
    conn_.beforeWrite();
    conn_.exec("DROP VIEW " + QuoteIdent(e->name));
    changed();
}

std::shared_ptr<CounterState> Catalog::counter(std::string_view table, std::string_view column) {
    const auto key = counterKey(table, column);
    if (auto it = counters_.find(key); it != counters_.end()) return it->second;
    if (const auto meta = find(table)) {
        const int at = meta->findColumn(column);
        if (at >= 0 && meta->columns[static_cast<size_t>(at)].counter) return meta->columns[static_cast<size_t>(at)].counter;
    }
    return nullptr;
}

void Catalog::setCounter(std::string_view table, std::string_view column, std::int64_t next, std::int64_t step) {
    const auto meta = find(table);
    if (!meta || meta->isView) conn_.raise(errors::TableDoesNotExist, "DAO.Database", table);
    const int at = meta->findColumn(column);
    if (at < 0) conn_.raise(errors::TooFewParameters, "DAO.Database", column);
    ColumnMeta c = meta->columns[static_cast<size_t>(at)];
    auto& slot = counters_[counterKey(meta->name, c.name)];
    if (!slot) slot = std::make_shared<CounterState>();
    slot->next = next;
    slot->step = step == 0 ? 1 : step;
    slot->dirty = true;
    if (!c.isCounter()) {
        c.attributes |= dbAutoIncrField;
        c.type = dbLong;
    }
    c.counter = slot;
    updateColumn(meta->name, c);
}

void Catalog::flushCounters() {
    if (!hasCatalogue()) return;
    for (auto& [key, state] : counters_) {
        if (!state->dirty) continue;
        const auto meta = find(key.first);
        if (!meta) continue;
        const int at = meta->findColumn(key.second);
        if (at < 0) continue;
        sqlite3_stmt* st = conn_.cached("UPDATE MSysVnColumns SET counter_next=?, counter_step=? WHERE tbl=? AND col=?");
        sqlite3_bind_int64(st, 1, state->next);
        sqlite3_bind_int64(st, 2, state->step);
        bindText(st, 3, meta->name);
        bindText(st, 4, meta->columns[static_cast<size_t>(at)].name);
        conn_.step(st, kColumns, "DAO.Database");
        sqlite3_reset(st);
        state->dirty = false;
    }
}

std::optional<std::string> Catalog::passwordHash() {
    if (!hasCatalogue()) return std::nullopt;
    sqlite3_stmt* st = conn_.cached("SELECT value FROM MSysVnInfo WHERE name='password'");
    std::optional<std::string> out;
    if (conn_.step(st, kInfo, "DAO.Database") == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) out = text(st, 0);
    sqlite3_reset(st);
    return out;
}

void Catalog::setPasswordHash(const std::optional<std::string>& hash) {
    ensure();
    conn_.beforeWrite();
    sqlite3_stmt* st = conn_.cached(hash ? "INSERT OR REPLACE INTO MSysVnInfo(name, value) VALUES ('password', ?)"
                                         : "DELETE FROM MSysVnInfo WHERE name='password'");
    if (hash) bindText(st, 1, *hash);
    conn_.step(st, kInfo, "DAO.Database");
    sqlite3_reset(st);
}

}  // namespace jet::detail
