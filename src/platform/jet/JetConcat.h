#pragma once

struct sqlite3;

namespace jet::detail {

// The engine's "&": Null joins as an empty text, but Null & Null stays Null; numbers join in their
// shortest form (2, not 2.0).
inline constexpr const char* kConcatFunction = "jet_concat";
void RegisterJetConcat(sqlite3* db);

}  // namespace jet::detail
