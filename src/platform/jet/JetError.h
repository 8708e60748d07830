#pragma once
#include <string>
#include <string_view>

namespace jet::detail {

// The engine's error texts, in Japanese, with "|" standing for the names they mention (a table,
// field, file path or statement; never a password or connect string).
std::string ErrorText(long number, std::string_view arg1 = {}, std::string_view arg2 = {});

// Raises vb::VbError with the number, its text and the source object ("DAO.Recordset", ...).
[[noreturn]] void RaiseJet(long number, std::string_view source, std::string_view arg1 = {},
                           std::string_view arg2 = {});

}  // namespace jet::detail
