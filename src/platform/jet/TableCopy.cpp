#include "platform/jet/TableCopy.h"

#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/jet/BusyHook.h"
#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/Database.h"
#include "platform/jet/JetLexer.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/jet/TextCollation.h"
#include "platform/jet/ValueCodec.h"
#include "platform/vb/VbError.h"

namespace jet {
namespace {

using detail::ColumnMeta;
using detail::QuoteIdent;

constexpr const char* kSource = "DAO.Database";
constexpr const char* kSchema = "jet_copy_source";
// The type under which the row check's state is passed to it as a bound pointer.
constexpr const char* kStateType = "jet::TableCopy";

bool isText(int type) { return type == dbText || type == dbMemo; }

// What the row check knows of a column to tell whether the statement stores the value that a copy
// through a recordset stores, without an error: the storage classes it takes as they are, and what
// it checks further of a value that is not Null.
struct ColumnCheck {
    enum class Kind { Any, Range, Date, Text };
    unsigned storages = 0;  // bit 1 << SQLITE_INTEGER ... SQLITE_NULL
    Kind kind = Kind::Any;
    std::int64_t min = 0, max = 0;  // Range
    long size = 0;                  // Text: characters the target takes (0: any number)
    bool emptyFails = false;        // Text: the target refuses a zero-length text
    bool trimmed = false;           // Text
    bool trimmedAfter = false;      // Text: by an UPDATE of the rows that need it, not by the INSERT
};

constexpr unsigned storage(int type) { return 1u << type; }
constexpr unsigned kAnyValue = storage(SQLITE_INTEGER) | storage(SQLITE_FLOAT) | storage(SQLITE_TEXT) | storage(SQLITE_BLOB);

// A counter of the target as a copy through AddNew moves it: every row takes the next number, and
// a copied number at or past the next one moves the counter past it.
struct Counter {
    size_t column;  // of the checked values
    std::int64_t next, step;
    std::int64_t before;  // next before the last row counted
};

struct RowCheck {
    const std::vector<ColumnCheck>* columns = nullptr;
    const std::function<void(long)>* rowDone = nullptr;
    long met = 0;         // rows the check has met
    bool quiet = false;   // copying again rows already checked: no checks, no calls
    std::exception_ptr thrown;
    std::vector<long> padded;  // rows with a text to trim after the INSERT
    std::vector<Counter> counters;
    long counted = 0;  // the last row the counters counted
};

// The text trimmed as vb::Trim does: blanks (U+0020) only, a full-width blank stays.
std::string_view trimBlanks(std::string_view text) {
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

bool copiesAsStored(const ColumnCheck& c, sqlite3_value* v, bool& padded) {
    const int type = sqlite3_value_type(v);
    if ((c.storages & storage(type)) == 0) return false;
    if (type == SQLITE_NULL) return true;
    switch (c.kind) {
    case ColumnCheck::Kind::Any: return true;
    case ColumnCheck::Kind::Range: {
        const sqlite3_int64 n = sqlite3_value_int64(v);
        return n >= c.min && n <= c.max;
    }
    default: break;
    }
    // The bytes as they are: asking for the text would copy each value to end it with a zero.
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(v));
    std::string_view text(bytes, static_cast<size_t>(sqlite3_value_bytes(v)));
    if (c.kind == ColumnCheck::Kind::Date) return detail::ValueCodec::IsStoredDateText(text);
    if (c.trimmed && !text.empty() && (text.front() == ' ' || text.back() == ' ')) {
        text = trimBlanks(text);
        padded = padded || c.trimmedAfter;
    }
    if (text.empty()) return !c.emptyFails;
    // A text has no more characters than bytes: only a long one is counted.
    return c.size == 0 || text.size() <= static_cast<size_t>(c.size) ||
           detail::ValueCodec::CharCount(text) <= static_cast<size_t>(c.size);
}

// jet_copy_row(state, value, ...): Null for a row the statement copies as a recordset would, an
// error for another. It reports the row before as copied: SQLite has inserted it once it reads the
// next one.
void copyRowFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* state = static_cast<RowCheck*>(sqlite3_value_pointer(argv[0], kStateType));
    if (!state) return sqlite3_result_error(ctx, "jet_copy_row outside a table copy", -1);
    if (state->quiet) return sqlite3_result_null(ctx);
    if (++state->met > 1) {
        try {
            (*state->rowDone)(state->met - 1);
        } catch (...) {
            state->thrown = std::current_exception();
            return sqlite3_result_error(ctx, "table copy ended by its caller", -1);
        }
    }
    const std::vector<ColumnCheck>& columns = *state->columns;
    bool padded = false;
    for (int i = 1; i < argc; ++i) {
        if (!copiesAsStored(columns[static_cast<size_t>(i - 1)], argv[i], padded))
            return sqlite3_result_error(ctx, "row left to the row copy", -1);
    }
    if (padded) state->padded.push_back(state->met);
    for (Counter& c : state->counters) {
        c.before = c.next;
        c.next += c.step;
        const std::int64_t copied = sqlite3_value_int64(argv[c.column + 1]);
        if (copied >= c.next) c.next = copied + (c.step > 0 ? c.step : 1);
    }
    state->counted = state->met;
    sqlite3_result_null(ctx);
}

// jet_single(x): the number as a Single column of the engine keeps it.
void singleFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, static_cast<float>(sqlite3_value_double(argv[0])));
}

// jet_currency(x): the number as a Currency column of the engine keeps it (four decimals).
void currencyFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    try {
        sqlite3_result_double(ctx, vb::Currency::fromDouble(sqlite3_value_double(argv[0])).toDouble());
    } catch (const vb::VbError&) {
        sqlite3_result_error(ctx, "currency out of range", -1);
    }
}

// A read-only URI of a file, so that attaching it can never write to it.
std::string readOnlyUri(const std::string& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?mode=ro";
}

// The source's file attached to the target's connection while the copy runs.
class Attachment {
public:
    Attachment(detail::Connection& conn, const std::string& path) : conn_(conn) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = std::string("ATTACH ? AS ") + kSchema;
        if (sqlite3_prepare_v2(conn.db(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            const std::string uri = readOnlyUri(path);
            sqlite3_bind_text(st, 1, uri.c_str(), static_cast<int>(uri.size()), SQLITE_TRANSIENT);
            attached_ = sqlite3_step(st) == SQLITE_DONE;
        }
        sqlite3_finalize(st);
    }
    ~Attachment() { detach(); }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    bool attached() const { return attached_; }
    // A file read inside a transaction stays attached until it ends: the batch is committed first.
    void detach() noexcept {
        if (!attached_) return;
        attached_ = false;
        conn_.commitAfterError();
        sqlite3_exec(conn_.db(), (std::string("DETACH ") + kSchema).c_str(), nullptr, nullptr, nullptr);
    }

private:
    detail::Connection& conn_;
    bool attached_ = false;
};

}  // namespace

struct TableCopy::Plan {
    std::shared_ptr<detail::Connection> source, target;
    std::shared_ptr<const detail::TableMeta> table;  // the target
    // The statement: ?1 the row check's state, ?2 the number of rows, ?3... the replacements of
    // Null; one that reads the rows in order where it can, and one for rows that are sorted.
    std::string inOrderSql, sortedSql;
    std::string trimSql;  // trims the texts of the row ?1 that the INSERT left padded ("": none)
    std::vector<vb::Variant> replacements;
    std::vector<ColumnCheck> checks;
    std::vector<std::pair<size_t, std::shared_ptr<detail::CounterState>>> counters;  // with its checked column
};

namespace {

// The query as a SELECT of Jet SQL (a table name alone reads the whole table), or "" when it is
// not one the copy can run: a second SELECT would read a table the attachment does not shadow.
std::string plainSelect(detail::Connection& conn, std::string_view query) {
    const std::vector<detail::Token> tokens = detail::JetLexer::Tokenize(query);
    if (tokens.size() == 1 && tokens[0].isName()) {
        const auto meta = conn.catalog().find(tokens[0].text);
        return meta ? "SELECT * FROM [" + meta->name + "]" : std::string();
    }
    const auto selects = std::count_if(tokens.begin(), tokens.end(), [](const auto& t) { return t.is("SELECT"); });
    return selects == 1 ? std::string(query) : std::string();
}

// Whether the column is part of an index of the kind.
bool inIndex(const detail::TableMeta& table, std::string_view column, bool (*kind)(const detail::IndexMeta&)) {
    for (const auto& ix : table.indexes)
        if (kind(ix))
            for (const auto& name : ix.columns)
                if (detail::EqualsNoCase(name, column)) return true;
    return false;
}

bool refusesNull(const detail::IndexMeta& ix) { return ix.primary || ix.required; }
bool refusesDuplicates(const detail::IndexMeta& ix) { return ix.primary || ix.unique; }

// Whether the statement reads its rows in their order (by an index, or without an order), rather
// than sorting them after reading them all; false for one SQLite refuses.
bool readsInOrder(detail::Connection& conn, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(conn.db(), ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &raw, nullptr);
    const detail::Statement plan(raw);
    if (!raw) return false;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(raw, 3));
        if (detail && std::string_view(detail).find("TEMP B-TREE") != std::string_view::npos) return false;
    }
    return true;
}

// The rows of the query as the FROM clause and what follows it in the copy's SELECT, for rows read
// in order ("" for a query with TOP). SQLite does not merge a subquery with its own ORDER BY into
// a query that calls functions: it would hand its rows over one by one, each value copied. So the
// query's ORDER BY moves out of the subquery.
std::string inOrderRows(std::string_view jetSql, const detail::SqlTranslator::Result& query) {
    const std::vector<detail::Token> t = detail::JetLexer::Tokenize(jetSql);
    if (t.size() > 1 && t[1].is("TOP")) return {};
    size_t order = t.size();
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i].isSymbol("(")) ++depth;
        else if (t[i].isSymbol(")")) --depth;
        else if (depth == 0 && t[i].is("ORDER")) order = i;
    }
    return "(SELECT " + detail::SqlTranslator::Emit(t, 1, order, jetSql) + ") AS " +
           QuoteIdent(query.alias.empty() ? query.table : query.alias) +
           (order < t.size() ? " " + detail::SqlTranslator::Emit(t, order, t.size(), jetSql) : "");
}

// The value a recordset stores for a column of the type, in SQL. Numbers and Yes/No are read as
// the engine reads them whatever their storage, so their values need no check.
std::string storedValue(const std::string& column, int type) {
    switch (type) {
    case dbBoolean: return "CASE WHEN CAST(" + column + " AS INTEGER) THEN -1 ELSE 0 END";
    case dbSingle: return "jet_single(" + column + ")";
    case dbDouble: return "CAST(" + column + " AS REAL)";
    case dbCurrency: return "jet_currency(" + column + ")";  // an error out of range: the recordset raises it
    default: return column;
    }
}

// The check of a column read as `in` and stored in `out`. nullCopies: a Null, once replaced, is
// stored without an error.
ColumnCheck checkOf(const ColumnMeta& in, const ColumnMeta& out, bool trimmed, bool nullCopies) {
    using Kind = ColumnCheck::Kind;
    ColumnCheck c;
    switch (in.type) {
    case dbBoolean:
        nullCopies = true;  // a Yes/No column reads Null as False
        [[fallthrough]];
    case dbSingle:
    case dbDouble:
    case dbCurrency: c.storages = kAnyValue; break;  // read by storedValue() whatever their storage
    case dbByte: c = {storage(SQLITE_INTEGER), Kind::Range, 0, 255}; break;
    case dbInteger: c = {storage(SQLITE_INTEGER), Kind::Range, -32768, 32767}; break;
    case dbLong:
        c = {storage(SQLITE_INTEGER), Kind::Range, std::numeric_limits<std::int32_t>::min(),
             std::numeric_limits<std::int32_t>::max()};
        break;
    case dbDate: c = {storage(SQLITE_TEXT), Kind::Date}; break;
    case dbBinary:
    case dbLongBinary: c.storages = storage(SQLITE_BLOB); break;
    case dbGUID: c.storages = storage(SQLITE_TEXT); break;
    default:
        c = {storage(SQLITE_TEXT), Kind::Text};
        c.size = out.type == dbText ? out.size : 0;
        c.emptyFails = !out.allowZeroLength;
        c.trimmed = trimmed;
        if (trimmed) nullCopies = !c.emptyFails;  // Null gives ""
        break;
    }
    if (nullCopies) c.storages |= storage(SQLITE_NULL);
    return c;
}

}  // namespace

TableCopy::TableCopy(Database& source, std::string_view sourceQuery, Database& target, std::string_view targetTable,
                     const std::vector<Column>& columns) {
    // The plan is made with SQLite's calls directly, past the connection's refusal of the busy hook.
    detail::RefuseInsideBusyHook(kSource);
    if (!source.conn_ || !target.conn_) return;
    auto plan = std::make_unique<Plan>();
    plan->source = source.conn_;
    plan->target = target.conn_;
    detail::Connection& src = *plan->source;
    detail::Connection& dst = *plan->target;
    if (src.levels() > 0 || dst.levels() > 0 || src.path() == dst.path()) return;
    try {
        const std::string text = plainSelect(src, sourceQuery);
        if (text.empty()) return;
        const auto query = detail::SqlTranslator::Translate(text);
        if (query.kind != detail::SqlTranslator::Kind::Select || !query.simple || query.table.empty()) return;
        const auto from = src.catalog().find(query.table);
        plan->table = dst.catalog().find(targetTable);
        if (!from || from->isView || !plan->table || plan->table->isView) return;
        const detail::TableMeta& to = *plan->table;

        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(src.db(), query.sql.c_str(), -1, &raw, nullptr);
        const detail::Statement probe(raw);
        if (rc != SQLITE_OK || sqlite3_bind_parameter_count(raw) != 0 ||
            sqlite3_column_count(raw) != static_cast<int>(columns.size()) || columns.size() != to.columns.size() ||
            columns.empty())
            return;

        std::vector<bool> taken(to.columns.size(), false);
        std::string names, arguments = "?1", trims;
        std::vector<std::string> values;
        for (size_t i = 0; i < columns.size(); ++i) {
            const int at = static_cast<int>(i);
            const char* originTable = sqlite3_column_table_name(raw, at);
            const char* origin = sqlite3_column_origin_name(raw, at);
            if (!originTable || !origin || !detail::EqualsNoCase(originTable, from->name)) return;
            const int s = from->findColumn(origin);
            const std::string name = sqlite3_column_name(raw, at);
            const int t = to.findColumn(name);
            if (s < 0 || t < 0 || taken[static_cast<size_t>(t)]) return;
            taken[static_cast<size_t>(t)] = true;
            const ColumnMeta& in = from->columns[static_cast<size_t>(s)];
            const ColumnMeta& out = to.columns[static_cast<size_t>(t)];
            const Column& rule = columns[i];
            if (in.type != out.type && !(isText(in.type) && isText(out.type))) return;
            if (rule.trimmed && !isText(in.type)) return;

            // A Null takes its replacement; where that is Null or refused, a Null is the recordset's to raise.
            vb::Variant replacement;
            bool nullCopies = false;
            try {
                replacement = detail::ValueCodec::ToColumn(rule.ifNull, out, out.name);
                nullCopies = replacement.IsNull() ? !out.required && !out.isCounter() && !inIndex(to, out.name, refusesNull)
                                                  : !(isText(out.type) && !out.allowZeroLength && replacement.IsString() &&
                                                      replacement.get<std::string>().empty());
            } catch (const vb::VbError&) {
                // A replacement the column refuses: each Null goes to the recordset.
            }
            if (!nullCopies) replacement = vb::Null;
            ColumnCheck check = checkOf(in, out, rule.trimmed, nullCopies);

            const std::string column = QuoteIdent(name);
            std::string value = storedValue(column, in.type);
            if (rule.trimmed) {
                // Padded texts are rare: trimming every text in the INSERT would copy each of them.
                // A unique index must see the trimmed text when the row goes in.
                check.trimmedAfter = !inIndex(to, out.name, refusesDuplicates);
                value = "IFNULL(" + column + ", '')";
                if (!check.trimmedAfter) value = "trim(" + value + ", ' ')";
                else trims += (trims.empty() ? "" : ", ") + QuoteIdent(out.name) + " = trim(" + QuoteIdent(out.name) + ", ' ')";
            } else if (!replacement.IsNull() && in.type != dbBoolean) {
                plan->replacements.push_back(replacement);
                value = "IFNULL(" + value + ", ?" + std::to_string(plan->replacements.size() + 2) + ")";
            }
            names += (i ? ", " : "") + QuoteIdent(out.name);
            values.push_back(value);
            if (check.storages == (kAnyValue | storage(SQLITE_NULL)) && check.kind == ColumnCheck::Kind::Any) continue;
            arguments += ", " + column;
            if (out.counter) plan->counters.emplace_back(plan->checks.size(), out.counter);
            plan->checks.push_back(check);
        }
        // The first column runs the row check, before any value of the row is stored; the check
        // answers Null for a row it lets through.
        std::string select = "IFNULL(jet_copy_row(" + arguments + "), " + values[0] + ")";
        for (size_t i = 1; i < values.size(); ++i) select += ", " + values[i];
        // The source table's name stands for the attached table in the query.
        const std::string insert = "WITH " + QuoteIdent(query.table) + " AS (SELECT * FROM " + kSchema + "." +
                                   QuoteIdent(from->name) + ") INSERT INTO main." + QuoteIdent(to.name) + " (" + names +
                                   ") SELECT " + select + " FROM ";
        if (const std::string rows = inOrderRows(text, query); !rows.empty()) plan->inOrderSql = insert + rows + " LIMIT ?2";
        // When SQLite sorts the rows, the row check would meet them before they are sorted: the
        // query with its ORDER BY hands them over once sorted.
        plan->sortedSql = insert + "(" + query.sql + ") LIMIT ?2";
        if (!trims.empty()) plan->trimSql = "UPDATE main." + QuoteIdent(to.name) + " SET " + trims + " WHERE rowid = ?";
    } catch (const vb::VbError&) {
        return;  // a query the engine refuses: the recordsets raise it
    }
    plan_ = std::move(plan);
}

TableCopy::~TableCopy() = default;

TableCopy::Result TableCopy::Run(const std::function<void(long)>& rowDone) {
    Plan& plan = *plan_;
    detail::Connection& src = *plan.source;
    detail::Connection& dst = *plan.target;
    const std::string& table = plan.table->name;
    // The attached file shows what is committed: the source's batch is.
    src.beforeRead();
    src.commitBatch();
    dst.beforeWrite();
    dst.tableWritten(table);

    Attachment attachment(dst, src.path());
    if (!attachment.attached()) return {};
    const std::string& sql =
        !plan.inOrderSql.empty() && readsInOrder(dst, plan.inOrderSql) ? plan.inOrderSql : plan.sortedSql;
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(dst.db(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return {};
    }
    const detail::Statement insert(raw);
    for (size_t i = 0; i < plan.replacements.size(); ++i)
        detail::ValueCodec::Bind(raw, static_cast<int>(i) + 3, plan.replacements[i]);

    // The table has no row id column of its own: SQLite numbers new rows on from the last one.
    detail::Statement last = dst.prepare("SELECT max(rowid) FROM main." + QuoteIdent(table), table);
    dst.step(last.get(), table, kSource);
    const std::int64_t lastRowid = sqlite3_column_int64(last.get(), 0);
    sqlite3_reset(last.get());

    RowCheck check;
    check.columns = &plan.checks;
    check.rowDone = &rowDone;
    for (const auto& [column, counter] : plan.counters)
        check.counters.push_back({column, counter->next, counter->step, counter->next});
    sqlite3_bind_pointer(raw, 1, &check, kStateType, nullptr);
    sqlite3_bind_int64(raw, 2, -1);
    Result result;
    int rc = sqlite3_step(raw);
    sqlite3_reset(raw);
    if (rc == SQLITE_DONE) {
        result = {check.met, true};
    } else {
        // A failed statement takes back its own rows: those before the row it stopped at are
        // copied again. An error that ended the whole batch is the engine's to raise.
        if (sqlite3_get_autocommit(dst.db())) dst.fail(rc, table, kSource);
        result.copied = std::max(check.met - 1, 0L);
        check.quiet = true;
        sqlite3_bind_int64(raw, 2, result.copied);
        if (result.copied > 0 && (rc = sqlite3_step(raw)) != SQLITE_DONE) {
            sqlite3_reset(raw);
            dst.fail(rc, table, kSource);
        }
        sqlite3_reset(raw);
    }
    if (!plan.trimSql.empty()) {
        sqlite3_stmt* trim = dst.cached(plan.trimSql);
        for (const long row : check.padded) {
            if (row > result.copied) break;
            sqlite3_bind_int64(trim, 1, lastRowid + row);
            dst.step(trim, table, kSource);
            sqlite3_reset(trim);
        }
    }
    // A row counted but not kept (its insert failed) gives back what it moved.
    for (size_t i = 0; i < plan.counters.size(); ++i) {
        detail::CounterState& counter = *plan.counters[i].second;
        const Counter& counted = check.counters[i];
        counter.next = !result.complete && check.counted == check.met ? counted.before : counted.next;
        counter.dirty = true;
    }
    dst.commitBatch();
    attachment.detach();
    if (check.thrown) std::rethrow_exception(check.thrown);
    if (result.complete && result.copied > 0) rowDone(result.copied);
    return result;
}

namespace detail {

void RegisterTableCopyFunctions(sqlite3* db) {
    sqlite3_create_function_v2(db, "jet_copy_row", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, copyRowFunction,
                               nullptr, nullptr, nullptr);
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "jet_single", 1, pure, nullptr, singleFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "jet_currency", 1, pure, nullptr, currencyFunction, nullptr, nullptr, nullptr);
}

}  // namespace detail

}  // namespace jet
