#pragma once

// The title of every message box the program shows the user.
inline constexpr const char* ProgramTitle = "データコンバート";
