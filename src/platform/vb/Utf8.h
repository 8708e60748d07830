#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Character-level access to UTF-8 text for the runtime's string functions, which count
// characters (code points), not bytes. Malformed bytes count as one character each, so any byte
// sequence can be cut and counted without loss.
namespace vb::utf8 {

// Number of bytes of the character that starts at s[i].
std::size_t CharSize(std::string_view s, std::size_t i);
// Number of characters of s.
std::size_t Count(std::string_view s);
// Byte offset of the character with the 0-based number n; s.size() when n is at or past the end.
std::size_t Offset(std::string_view s, std::size_t n);
// The code points of s; a malformed byte gives its own value.
std::u32string Decode(std::string_view s);

}  // namespace vb::utf8
