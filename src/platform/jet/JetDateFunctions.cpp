#include "platform/jet/JetDateFunctions.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/jet/ValueCodec.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace jet::detail {
namespace {

std::string_view textOf(sqlite3_value* v) {
    const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return {s ? s : "", static_cast<size_t>(sqlite3_value_bytes(v))};
}

// "yyyy/mm" or "yyyy-mm", as CDate reads a year and a month.
bool yearMonth(std::string_view t, vb::Date& out) {
    if (t.size() < 6 || t.size() > 7 || (t[4] != '/' && t[4] != '-')) return false;
    int year = 0, month = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i == 4) continue;
        if (t[i] < '0' || t[i] > '9') return false;
        int& part = i < 4 ? year : month;
        part = part * 10 + (t[i] - '0');
    }
    if (month < 1 || month > 12) return false;
    out = vb::Date::fromParts(year, month, 1);
    return true;
}

vb::Variant valueOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: {
        const std::string_view text = textOf(v);
        vb::Date d;
        if (ValueCodec::ParseDateText(text, d) || yearMonth(text, d)) return d;
        return std::string(text);
    }
    }
}

std::int64_t dateDiff(std::string_view interval, vb::Date from, vb::Date to) {
    int y1, m1, d1, h1, n1, s1, y2, m2, d2, h2, n2, s2;
    from.toParts(y1, m1, d1, h1, n1, s1);
    to.toParts(y2, m2, d2, h2, n2, s2);
    const auto seconds = [](vb::Date d) { return static_cast<std::int64_t>(std::llround(d.serial * 86400.0)); };
    const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    const std::string unit = vb::LCase(interval);
    if (unit == "yyyy") return y2 - y1;
    if (unit == "q") return (y2 * 4 + (m2 - 1) / 3) - (y1 * 4 + (m1 - 1) / 3);
    if (unit == "m") return (y2 * 12 + m2) - (y1 * 12 + m1);
    if (unit == "y" || unit == "d") return floorDiv(seconds(to), 86400) - floorDiv(seconds(from), 86400);
    if (unit == "h") return floorDiv(seconds(to), 3600) - floorDiv(seconds(from), 3600);
    if (unit == "n") return floorDiv(seconds(to), 60) - floorDiv(seconds(from), 60);
    if (unit == "s") return seconds(to) - seconds(from);
    vb::Raise(vb::err::InvalidProcedureCall, "DateDiff");
}

// No exception may cross SQLite: a runtime error becomes the statement's error.
template <class F> void guarded(sqlite3_context* ctx, F&& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        sqlite3_result_error(ctx, e.Description().c_str(), -1);
    }
}

void formatFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        const std::string text = vb::Format(valueOf(argv[0]), textOf(argv[1]));
        sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    });
}

void dateDiffFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL || sqlite3_value_type(argv[2]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        const vb::Date from = valueOf(argv[1]).toDate(), to = valueOf(argv[2]).toDate();
        sqlite3_result_int64(ctx, dateDiff(textOf(argv[0]), from, to));
    });
}

}  // namespace

void RegisterJetDateFunctions(sqlite3* db) {
    // Format takes the place of SQLite's own two-argument format(), which Jet SQL never means.
    sqlite3_create_function_v2(db, "format", 2, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, formatFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "datediff", 3, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, dateDiffFunction, nullptr,
                               nullptr, nullptr);
}

}  // namespace jet::detail
