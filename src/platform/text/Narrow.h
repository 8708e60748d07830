#pragma once
#include <string>
#include <string_view>

namespace text {

// The system's narrow (half-width) conversion: full-width ASCII forms U+FF01..U+FF5E become ASCII,
// the ideographic space U+3000 a space, and katakana and Japanese punctuation with half-width forms
// take them, a voiced or semi-voiced katakana becoming two characters (ガ -> ｶﾞ). Every other
// character (kanji, hiragana, ○, 〒, ...) stays.
std::string narrow(std::string_view text);

}  // namespace text
