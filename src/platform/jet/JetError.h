#pragma once
#include <string>
#include <string_view>

namespace vb {
class VbError;
}

namespace jet::detail {

// The engine's error texts, in Japanese, with "|" standing for the names they mention (a table,
// field, file path or statement; never a password or connect string).
std::string ErrorText(long number, std::string_view arg1 = {}, std::string_view arg2 = {});

// Raises vb::VbError with the number, its text and the source object ("DAO.Recordset", ...).
[[noreturn]] void RaiseJet(long number, std::string_view source, std::string_view arg1 = {},
                           std::string_view arg2 = {});

// The engine's number for an SQLite error that concerns the file itself (disk full, read-only,
// locked, corrupt, not a database, no access, input/output); 0 for any other.
long FileErrorNumber(int sqliteCode);
// The same for an error of the file layer (fsys); every failure gets a number.
long FileErrorNumber(const vb::VbError& fileError);

}  // namespace jet::detail
