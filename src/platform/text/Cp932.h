#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Conversion between UTF-8 (the program's strings) and CP932 (the "ANSI" code page of the files
// installations carry), with Microsoft's mapping (0x8160 is U+FF5E).
//
// Encoding also accepts the JIS-style code points that input methods on this platform produce for
// the same characters (U+301C, U+2016, U+2212, U+00A2, U+00A3, U+00AC). A character that CP932
// cannot hold becomes "?".
std::string ToCp932(std::string_view utf8);
// The single bytes 0x80, 0xA0 and 0xFD to 0xFF become U+0080 and U+F8F0 to U+F8F3 as Windows
// decodes them (and encode back to the same bytes); other bytes that are not valid CP932 become
// U+FFFD.
std::string FromCp932(std::string_view cp932);
// Length in CP932 bytes of a UTF-8 text (the "ANSI" length).
std::size_t AnsiLength(std::string_view utf8);
// True when the bytes are valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace text
