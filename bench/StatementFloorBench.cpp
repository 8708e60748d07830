// The floor of any copy that inserts one row per statement: the table of bench_jet_copy moved in
// plain C through SQLite's API, one prepared INSERT stepped and reset per row, each value bound
// straight from the read statement's current row (texts without a copy), in one transaction.
// No engine does less per row, so this ratio is what bench_jet_copy's ratio is to be read against
// on the machine at hand.
//
// Usage: bench_statement_floor [rows]   (200000 when omitted)

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "CopyBenchTable.h"

namespace {

sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
    return st;
}

void BindFrom(sqlite3_stmt* insert, int i, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: sqlite3_bind_int64(insert, i, sqlite3_value_int64(v)); break;
    case SQLITE_FLOAT: sqlite3_bind_double(insert, i, sqlite3_value_double(v)); break;
    case SQLITE_TEXT:
        // The read statement is not stepped again before the insert has run.
        sqlite3_bind_text(insert, i, reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v),
                          SQLITE_STATIC);
        break;
    default: sqlite3_bind_null(insert, i); break;
    }
}

long copyRowByRow(const std::string& source, const std::string& target) {
    sqlite3 *from = nullptr, *to = nullptr;
    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    sqlite3_open_v2(source.c_str(), &from, flags, nullptr);
    sqlite3_open_v2(target.c_str(), &to, flags, nullptr);
    const auto columns = bench::Columns(from, "main", "物件");
    std::string names, marks;
    for (size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", \"" : "\"") + columns[i] + "\"";
        marks += i ? ", ?" : "?";
    }
    sqlite3_stmt* read = Prepare(from, "SELECT " + names + " FROM 物件");
    sqlite3_stmt* insert = Prepare(to, "INSERT INTO 物件 (" + names + ") VALUES (" + marks + ")");
    const int n = static_cast<int>(columns.size());
    long copied = 0;
    bench::Exec(to, "BEGIN");
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) BindFrom(insert, i + 1, sqlite3_column_value(read, i));
        if (sqlite3_step(insert) != SQLITE_DONE) throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(to));
        sqlite3_reset(insert);
        ++copied;
    }
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    bench::Exec(to, "COMMIT");
    sqlite3_close(from);
    sqlite3_close(to);
    return copied;
}

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv, "one row per statement", copyRowByRow); }
