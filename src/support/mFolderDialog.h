#pragma once

// System version tests of the folder dialog's callers.
namespace mFolderDialog {

// The kernel's version as major + minor / 100 (6.01 for 6.1); 0 when it cannot be read. Every
// system this program runs on answers 5 or more, so callers pick their newer dialog style.
float OsVersion();
// Paths are always passed as Unicode here.
bool IsWinNT();

}  // namespace mFolderDialog
