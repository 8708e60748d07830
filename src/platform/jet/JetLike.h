#pragma once
#include <string_view>

struct sqlite3;

namespace jet::detail {

// The engine's LIKE: * any run of characters, ? one character, # one digit, [abc], [a-z] and [!a-z]
// one character of (or not of) a list; % and _ are ordinary characters. Letters compare as text
// columns do (ASCII and full-width Latin without regard to case).
bool JetLikeMatches(std::string_view text, std::string_view pattern);
// Makes SQLite's LIKE operator follow these rules on the connection.
void RegisterJetLike(sqlite3* db);

}  // namespace jet::detail
