#include "platform/jet/JetConcat.h"

#include <sqlite3.h>

#include <string>

namespace jet::detail {
namespace {

void appendText(std::string& out, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return;
    case SQLITE_FLOAT: {
        char buf[40];
        sqlite3_snprintf(sizeof buf, buf, "%.15g", sqlite3_value_double(v));
        out += buf;
        return;
    }
    default: {
        const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (s) out.append(s, static_cast<size_t>(sqlite3_value_bytes(v)));
    }
    }
}

void concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    bool allNull = true;
    std::string out;
    for (int i = 0; i < argc; ++i) {
        allNull = allNull && sqlite3_value_type(argv[i]) == SQLITE_NULL;
        appendText(out, argv[i]);
    }
    if (allNull) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

void RegisterJetConcat(sqlite3* db) {
    sqlite3_create_function_v2(db, kConcatFunction, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               concat, nullptr, nullptr, nullptr);
}

}  // namespace jet::detail
