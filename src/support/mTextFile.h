#pragma once
#include <string>
#include <string_view>

// Whole text files through the platform's file system object (names stored in CP932 are found,
// a write replaces the file in one step, failures raise the file errors). Texts are UTF-8 in the
// program; on disk they are UTF-8 (with or without byte-order mark) or CP932, the "ANSI" code page
// of the files installations carry.
namespace mTextFile {

// A leading byte-order mark is not part of the text; a file without one reads the same.
std::string ReadUtf8(const std::string& path);
void WriteUtf8(const std::string& path, std::string_view text, bool withBom);
std::string ReadAnsi(const std::string& path);
// Characters CP932 cannot hold are written as "?".
void WriteAnsi(const std::string& path, std::string_view text);

}  // namespace mTextFile
