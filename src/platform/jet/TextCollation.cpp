#include "platform/jet/TextCollation.h"

#include <sqlite3.h>

namespace jet::detail {
namespace {

// The folded byte at position k. Full-width A-Z (EF BC A1..BA) fold to EF BD 81..9A; the check
// looks at neighbouring bytes, which UTF-8 makes unambiguous.
inline unsigned char foldedAt(const unsigned char* s, size_t n, size_t k) {
    const unsigned char c = s[k];
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
    if (c == 0xBC && k >= 1 && s[k - 1] == 0xEF && k + 1 < n && s[k + 1] >= 0xA1 && s[k + 1] <= 0xBA) return 0xBD;
    if (c >= 0xA1 && c <= 0xBA && k >= 2 && s[k - 1] == 0xBC && s[k - 2] == 0xEF) return static_cast<unsigned char>(c - 0x20);
    return c;
}

int compareBytes(const unsigned char* a, size_t na, const unsigned char* b, size_t nb) {
    const size_t n = na < nb ? na : nb;
    for (size_t k = 0; k < n; ++k) {
        const unsigned char ca = foldedAt(a, na, k), cb = foldedAt(b, nb, k);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

int collate(void*, int na, const void* a, int nb, const void* b) {
    return compareBytes(static_cast<const unsigned char*>(a), static_cast<size_t>(na),
                        static_cast<const unsigned char*>(b), static_cast<size_t>(nb));
}

}  // namespace

std::string FoldCase(std::string_view text) {
    std::string out(text);
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t k = 0; k < text.size(); ++k) out[k] = static_cast<char>(foldedAt(s, text.size(), k));
    return out;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    return compareBytes(reinterpret_cast<const unsigned char*>(a.data()), a.size(),
                        reinterpret_cast<const unsigned char*>(b.data()), b.size());
}

void RegisterTextCollation(sqlite3* db) {
    sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, collate, nullptr);
}

}  // namespace jet::detail
