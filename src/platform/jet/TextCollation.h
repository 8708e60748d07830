#pragma once
#include <string>
#include <string_view>

struct sqlite3;

namespace jet::detail {

// Text comparison without regard to case: ASCII and full-width Latin letters fold to lower case;
// width and kana stay distinct. The same rule serves names (tables, fields) and text values.
std::string FoldCase(std::string_view text);
int CompareNoCase(std::string_view a, std::string_view b);
inline bool EqualsNoCase(std::string_view a, std::string_view b) { return CompareNoCase(a, b) == 0; }

// Name of the collation registered on every connection and given to every text column.
inline constexpr const char* kTextCollation = "JETTEXT";
void RegisterTextCollation(sqlite3* db);

}  // namespace jet::detail
