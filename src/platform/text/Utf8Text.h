#pragma once
#include <string>
#include <string_view>

// The content of UTF-8 text files, with or without a byte-order mark.
namespace text {

inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The text of a UTF-8 file's bytes: a leading byte-order mark is not part of it, and a byte that
// is not valid UTF-8 becomes U+FFFD, so the result is always valid UTF-8.
std::string DecodeUtf8File(std::string_view bytes);
// The bytes of a UTF-8 file holding the text, starting with the byte-order mark when asked.
std::string EncodeUtf8File(std::string_view text, bool withBom);

}  // namespace text
