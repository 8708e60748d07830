#include "platform/text/Narrow.h"

#include <algorithm>
#include <iterator>

#include "platform/vb/Utf8.h"

namespace text {
namespace {

struct HalfWidth {
    char32_t full;
    const char* half;
};

// Sorted by the full-width code point.
constexpr HalfWidth kKana[] = {
    {0x3001, "､"}, {0x3002, "｡"}, {0x300C, "｢"}, {0x300D, "｣"}, {0x3099, "ﾞ"}, {0x309A, "ﾟ"},
    {0x309B, "ﾞ"}, {0x309C, "ﾟ"}, {0x30A1, "ｧ"}, {0x30A2, "ｱ"}, {0x30A3, "ｨ"}, {0x30A4, "ｲ"},
    {0x30A5, "ｩ"}, {0x30A6, "ｳ"}, {0x30A7, "ｪ"}, {0x30A8, "ｴ"}, {0x30A9, "ｫ"}, {0x30AA, "ｵ"},
    {0x30AB, "ｶ"}, {0x30AC, "ｶﾞ"}, {0x30AD, "ｷ"}, {0x30AE, "ｷﾞ"}, {0x30AF, "ｸ"}, {0x30B0, "ｸﾞ"},
    {0x30B1, "ｹ"}, {0x30B2, "ｹﾞ"}, {0x30B3, "ｺ"}, {0x30B4, "ｺﾞ"}, {0x30B5, "ｻ"}, {0x30B6, "ｻﾞ"},
    {0x30B7, "ｼ"}, {0x30B8, "ｼﾞ"}, {0x30B9, "ｽ"}, {0x30BA, "ｽﾞ"}, {0x30BB, "ｾ"}, {0x30BC, "ｾﾞ"},
    {0x30BD, "ｿ"}, {0x30BE, "ｿﾞ"}, {0x30BF, "ﾀ"}, {0x30C0, "ﾀﾞ"}, {0x30C1, "ﾁ"}, {0x30C2, "ﾁﾞ"},
    {0x30C3, "ｯ"}, {0x30C4, "ﾂ"}, {0x30C5, "ﾂﾞ"}, {0x30C6, "ﾃ"}, {0x30C7, "ﾃﾞ"}, {0x30C8, "ﾄ"},
    {0x30C9, "ﾄﾞ"}, {0x30CA, "ﾅ"}, {0x30CB, "ﾆ"}, {0x30CC, "ﾇ"}, {0x30CD, "ﾈ"}, {0x30CE, "ﾉ"},
    {0x30CF, "ﾊ"}, {0x30D0, "ﾊﾞ"}, {0x30D1, "ﾊﾟ"}, {0x30D2, "ﾋ"}, {0x30D3, "ﾋﾞ"}, {0x30D4, "ﾋﾟ"},
    {0x30D5, "ﾌ"}, {0x30D6, "ﾌﾞ"}, {0x30D7, "ﾌﾟ"}, {0x30D8, "ﾍ"}, {0x30D9, "ﾍﾞ"}, {0x30DA, "ﾍﾟ"},
    {0x30DB, "ﾎ"}, {0x30DC, "ﾎﾞ"}, {0x30DD, "ﾎﾟ"}, {0x30DE, "ﾏ"}, {0x30DF, "ﾐ"}, {0x30E0, "ﾑ"},
    {0x30E1, "ﾒ"}, {0x30E2, "ﾓ"}, {0x30E3, "ｬ"}, {0x30E4, "ﾔ"}, {0x30E5, "ｭ"}, {0x30E6, "ﾕ"},
    {0x30E7, "ｮ"}, {0x30E8, "ﾖ"}, {0x30E9, "ﾗ"}, {0x30EA, "ﾘ"}, {0x30EB, "ﾙ"}, {0x30EC, "ﾚ"},
    {0x30ED, "ﾛ"}, {0x30EF, "ﾜ"}, {0x30F2, "ｦ"}, {0x30F3, "ﾝ"}, {0x30F4, "ｳﾞ"}, {0x30F7, "ﾜﾞ"},
    {0x30FA, "ｦﾞ"}, {0x30FB, "･"}, {0x30FC, "ｰ"},
};

const char* halfWidthKana(char32_t c) {
    const auto it = std::lower_bound(std::begin(kKana), std::end(kKana), c,
                                     [](const HalfWidth& h, char32_t v) { return h.full < v; });
    return it != std::end(kKana) && it->full == c ? it->half : nullptr;
}

}  // namespace

std::string narrow(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = vb::utf8::CharSize(text, i);
        const std::string_view ch = text.substr(i, n);
        i += n;
        const char32_t c = n == 1 ? static_cast<unsigned char>(ch[0]) : vb::utf8::Decode(ch)[0];
        if (c >= 0xFF01 && c <= 0xFF5E) {
            out += static_cast<char>(c - 0xFF01 + 0x21);
        } else if (c == 0x3000) {
            out += ' ';
        } else if (const char* half = halfWidthKana(c)) {
            out += half;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace text
