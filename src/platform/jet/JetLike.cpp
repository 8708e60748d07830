#include "platform/jet/JetLike.h"

#include <sqlite3.h>

#include "platform/jet/TextCollation.h"
#include "platform/vb/Like.h"
#include "platform/vb/VbError.h"

namespace jet::detail {
namespace {

std::string_view textOf(sqlite3_value* v) {
    const auto* s = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return {s ? s : "", static_cast<size_t>(sqlite3_value_bytes(v))};
}

void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite passes the pattern first: X LIKE Y is like(Y, X). No exception may cross SQLite.
    try {
        sqlite3_result_int(ctx, JetLikeMatches(textOf(argv[1]), textOf(argv[0])) ? 1 : 0);
    } catch (const vb::VbError& e) {
        sqlite3_result_error(ctx, e.Description().c_str(), -1);
    }
}

}  // namespace

bool JetLikeMatches(std::string_view text, std::string_view pattern) {
    return vb::Like(FoldCase(text), FoldCase(pattern));
}

void RegisterJetLike(sqlite3* db) {
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               likeFunction, nullptr, nullptr, nullptr);
}

}  // namespace jet::detail
