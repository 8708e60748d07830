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
// cannot hold becomes "?". The code point of a lone lead byte (see FromCp932) becomes its byte
// only where the byte makes no character with the byte written after it; elsewhere it is a
// private-use character like any other, and becomes "?".
std::string ToCp932(std::string_view utf8);
// Every byte sequence decodes to a text that encodes back to the same bytes, except the pairs the
// code page holds twice (NEC and IBM rows), which encode to the form Windows prefers. The single
// bytes 0x80, 0xA0 and 0xFD to 0xFF become U+0080 and U+F8F0 to U+F8F3 as Windows decodes them; a
// lead byte that starts no character (last of the text, or before a byte that makes no character
// with it) becomes U+F700 plus the byte, a code point the code page leaves unmapped.
std::string FromCp932(std::string_view cp932);
// True when a decoded text holds a code point that stands for a byte without a character.
bool HoldsBytesWithoutCharacter(std::string_view utf8);
// Length in CP932 bytes of a UTF-8 text (the "ANSI" length).
std::size_t AnsiLength(std::string_view utf8);
// True when the bytes are valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

}  // namespace text
