#pragma once

struct sqlite3;

namespace jet::detail {

// The engine's "&": Null joins as an empty text, but Null & Null stays Null; numbers join in their
// shortest form (2, not 2.0). It takes any number of operands, up to kConcatArguments a call.
inline constexpr const char* kConcatFunction = "jet_concat";
inline constexpr int kConcatArguments = 100;
void RegisterJetConcat(sqlite3* db);

}  // namespace jet::detail
