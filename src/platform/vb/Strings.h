#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The runtime's string functions on UTF-8 text. Positions and lengths count characters (code
// points) from 1, as the runtime does; an invalid argument raises error 5.
namespace vb {

// Binary compares character codes; Text compares without regard to letter case (ASCII and
// full-width Latin letters), width and kana staying distinct.
enum class CompareMethod { Binary = 0, Text = 1 };
inline constexpr CompareMethod vbBinaryCompare = CompareMethod::Binary;
inline constexpr CompareMethod vbTextCompare = CompareMethod::Text;

std::int32_t Len(std::string_view s);
std::string Left(std::string_view s, std::int32_t length);
std::string Right(std::string_view s, std::int32_t length);
// From character `start` to the end.
std::string Mid(std::string_view s, std::int32_t start);
std::string Mid(std::string_view s, std::int32_t start, std::int32_t length);

// Position of the first occurrence of `find` at or after `start`; 0 when there is none.
std::int32_t InStr(std::string_view s, std::string_view find, CompareMethod compare = vbBinaryCompare);
std::int32_t InStr(std::int32_t start, std::string_view s, std::string_view find,
                   CompareMethod compare = vbBinaryCompare);
// Position of the last occurrence of `find` that ends at or before `start` (-1: the end of s).
std::int32_t InStrRev(std::string_view s, std::string_view find, std::int32_t start = -1,
                      CompareMethod compare = vbBinaryCompare);

// Blanks are the ASCII space only.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
// -1, 0 or 1.
int StrComp(std::string_view a, std::string_view b, CompareMethod compare = vbBinaryCompare);

// As the runtime: the answer starts at character `start` (the text before it is dropped);
// count -1 replaces every occurrence; an empty `find` replaces nothing.
std::string Replace(std::string_view s, std::string_view find, std::string_view replacement, std::int32_t start = 1,
                    std::int32_t count = -1, CompareMethod compare = vbBinaryCompare);
// An empty text gives no element; an empty delimiter gives the whole text as one element; with a
// limit the last element holds the rest of the text.
std::vector<std::string> Split(std::string_view s, std::string_view delimiter = " ", std::int32_t limit = -1,
                               CompareMethod compare = vbBinaryCompare);
std::string Join(const std::vector<std::string>& parts, std::string_view delimiter = " ");

// The leading number of a text: blanks, tabs and line feeds anywhere are skipped; a sign, digits,
// one decimal point and an exponent (E or D), or a &H / &O literal; "" and a text without a leading
// number give 0.
double Val(std::string_view s);
// Val's number cut to its whole part as a 32-bit integer; 0, as for a text without a number, when
// the whole part does not fit, since data written by others may hold any number of digits.
std::int32_t ValLong(std::string_view s);

}  // namespace vb
