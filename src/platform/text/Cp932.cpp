#include "platform/text/Cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace text {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// One converter for the whole program: it is single-threaded, and opening one costs a table load.
UConverter* cp932() {
    static Converter conv = [] {
        UErrorCode status = U_ZERO_ERROR;
        Converter c(ucnv_open("windows-31j", &status));
        if (U_FAILURE(status)) throw std::runtime_error("CP932 converter unavailable");
        status = U_ZERO_ERROR;
        ucnv_setSubstChars(c.get(), "?", 1, &status);
        return c;
    }();
    return conv.get();
}

// JIS-style code points that CP932 holds under their Microsoft counterparts.
UChar32 toMicrosoftForm(UChar32 c) {
    switch (c) {
    case 0x301C: return 0xFF5E;  // WAVE DASH -> FULLWIDTH TILDE
    case 0x2016: return 0x2225;  // DOUBLE VERTICAL LINE -> PARALLEL TO
    case 0x2212: return 0xFF0D;  // MINUS SIGN -> FULLWIDTH HYPHEN-MINUS
    case 0x00A2: return 0xFFE0;  // CENT SIGN
    case 0x00A3: return 0xFFE1;  // POUND SIGN
    case 0x00AC: return 0xFFE2;  // NOT SIGN
    default: return c;
    }
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    int32_t i = 0;
    const int32_t n = static_cast<int32_t>(utf8.size());
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    while (i < n) {
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (c < 0) c = 0xFFFD;
        c = toMicrosoftForm(c);
        if (c > 0xFFFF) {
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

}  // namespace

std::string ToCp932(std::string_view utf8) {
    bool ascii = true;
    for (unsigned char c : utf8) ascii = ascii && c < 0x80;
    if (ascii) return std::string(utf8);

    const std::u16string u16 = toUtf16(utf8);
    UConverter* conv = cp932();
    ucnv_resetFromUnicode(conv);
    std::string out(u16.size() * 2 + 8, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t len = ucnv_fromUChars(conv, out.data(), static_cast<int32_t>(out.size()),
                                        reinterpret_cast<const UChar*>(u16.data()),
                                        static_cast<int32_t>(u16.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("CP932 encoding failed");
    out.resize(static_cast<size_t>(len));
    return out;
}

std::string FromCp932(std::string_view cp932Bytes) {
    bool ascii = true;
    for (unsigned char c : cp932Bytes) ascii = ascii && c < 0x80;
    if (ascii) return std::string(cp932Bytes);

    UConverter* conv = cp932();
    ucnv_resetToUnicode(conv);
    std::u16string u16(cp932Bytes.size() + 8, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t len = ucnv_toUChars(conv, reinterpret_cast<UChar*>(u16.data()), static_cast<int32_t>(u16.size()),
                                      cp932Bytes.data(), static_cast<int32_t>(cp932Bytes.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("CP932 decoding failed");
    std::string out;
    out.reserve(static_cast<size_t>(len) * 3);
    int32_t i = 0;
    while (i < len) {
        UChar32 c;
        U16_NEXT(u16.data(), i, len, c);
        char buf[4];
        int32_t n = 0;
        U8_APPEND_UNSAFE(buf, n, c);
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

std::size_t AnsiLength(std::string_view utf8) { return ToCp932(utf8).size(); }

bool IsValidUtf8(std::string_view bytes) {
    int32_t i = 0;
    const int32_t len = static_cast<int32_t>(bytes.size());
    const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
    while (i < len) {
        UChar32 c;
        U8_NEXT(s, i, len, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace text
