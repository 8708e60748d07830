#pragma once
#include <string_view>

struct sqlite3;

namespace jet::detail {

// The engine's LIKE: the runtime's Like patterns (* ? # [list] [!list]; % and _ are ordinary
// characters), with letters compared as text columns compare them (without case).
bool JetLikeMatches(std::string_view text, std::string_view pattern);
// Makes SQLite's LIKE operator follow these rules on the connection.
void RegisterJetLike(sqlite3* db);

}  // namespace jet::detail
