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

// Single bytes that the code page leaves without a character: Windows decodes them to these code
// points and encodes the code points back to the bytes, so a text carries them through unchanged.
struct SingleByte {
    unsigned char byte;
    char16_t code;
};
constexpr SingleByte SingleBytes[] = {{0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// A lead byte that starts no character (the last byte of a text, or one before a byte that makes no
// character with it) decodes to U+F700 plus the byte, a code point the code page leaves unmapped,
// and encodes back to the byte alone: bytes read and written back unchanged keep their form.
constexpr char16_t LoneByteBase = 0xF700;

bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The byte a code point of a lone lead byte stands for, or 0.
unsigned char loneByteOfCode(char16_t code) {
    if (code < LoneByteBase + 0x81 || code > LoneByteBase + 0xFC) return 0;
    const auto byte = static_cast<unsigned char>(code - LoneByteBase);
    return isLeadByte(byte) ? byte : 0;
}

// Whether a lead and a trail byte make a character of the code page.
bool isCharacter(unsigned char lead, unsigned char trail) {
    static const std::vector<bool> mapped = [] {
        std::vector<bool> table(0x10000, false);
        UErrorCode status = U_ZERO_ERROR;
        Converter strict(ucnv_open("windows-31j", &status));
        if (U_FAILURE(status)) throw std::runtime_error("CP932 converter unavailable");
        ucnv_setToUCallBack(strict.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        for (unsigned l = 0x81; l <= 0xFC; ++l) {
            if (!isLeadByte(static_cast<unsigned char>(l))) continue;
            for (unsigned t = 0x40; t <= 0xFC; ++t) {
                const char pair[2] = {static_cast<char>(l), static_cast<char>(t)};
                UChar decoded[4];
                status = U_ZERO_ERROR;
                ucnv_resetToUnicode(strict.get());
                const int32_t len = ucnv_toUChars(strict.get(), decoded, 4, pair, 2, &status);
                table[l << 8 | t] = U_SUCCESS(status) && len == 1;
            }
        }
        return table;
    }();
    return mapped[static_cast<std::size_t>(lead) << 8 | trail];
}

const SingleByte* singleByteOf(unsigned char byte) {
    for (const SingleByte& s : SingleBytes)
        if (s.byte == byte) return &s;
    return nullptr;
}

const SingleByte* singleByteOfCode(char16_t code) {
    for (const SingleByte& s : SingleBytes)
        if (s.code == code) return &s;
    return nullptr;
}

void appendUtf8(std::string& out, UChar32 c) {
    char buf[4];
    int32_t n = 0;
    U8_APPEND_UNSAFE(buf, n, c);
    out.append(buf, static_cast<size_t>(n));
}

// Visits the code points of the text until `hit` answers true, and answers whether it did; a byte
// that starts no UTF-8 sequence is -1.
template <class Hit> bool anyCodePoint(std::string_view utf8, Hit hit) {
    int32_t i = 0;
    const int32_t n = static_cast<int32_t>(utf8.size());
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    while (i < n) {
        UChar32 c;
        U8_NEXT(s, i, n, c);
        if (hit(c)) return true;
    }
    return false;
}

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    anyCodePoint(utf8, [&out](UChar32 c) {
        c = toMicrosoftForm(c < 0 ? 0xFFFD : c);
        if (c > 0xFFFF) {
            out.push_back(static_cast<char16_t>(U16_LEAD(c)));
            out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
        return false;
    });
    return out;
}

}  // namespace

namespace {

void encodeRun(std::string& out, std::u16string_view u16) {
    if (u16.empty()) return;
    UConverter* conv = cp932();
    ucnv_resetFromUnicode(conv);
    std::string bytes(u16.size() * 2 + 8, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t len = ucnv_fromUChars(conv, bytes.data(), static_cast<int32_t>(bytes.size()),
                                        reinterpret_cast<const UChar*>(u16.data()), static_cast<int32_t>(u16.size()),
                                        &status);
    if (U_FAILURE(status)) throw std::runtime_error("CP932 encoding failed");
    out.append(bytes.data(), static_cast<size_t>(len));
}

void decodeRun(std::string& out, std::string_view cp932Bytes) {
    if (cp932Bytes.empty()) return;
    UConverter* conv = cp932();
    ucnv_resetToUnicode(conv);
    std::u16string u16(cp932Bytes.size() + 8, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t len = ucnv_toUChars(conv, reinterpret_cast<UChar*>(u16.data()), static_cast<int32_t>(u16.size()),
                                      cp932Bytes.data(), static_cast<int32_t>(cp932Bytes.size()), &status);
    if (U_FAILURE(status)) throw std::runtime_error("CP932 decoding failed");
    int32_t i = 0;
    while (i < len) {
        UChar32 c;
        U16_NEXT(u16.data(), i, len, c);
        appendUtf8(out, c);
    }
}

}  // namespace

std::string ToCp932(std::string_view utf8) {
    bool ascii = true;
    for (unsigned char c : utf8) ascii = ascii && c < 0x80;
    if (ascii) return std::string(utf8);

    const std::u16string u16 = toUtf16(utf8);
    std::string out;
    out.reserve(u16.size() * 2);
    std::vector<std::size_t> loneBytes;  // where the code point of a lone lead byte was written
    std::size_t run = 0;
    for (std::size_t i = 0; i < u16.size(); ++i) {
        const SingleByte* single = singleByteOfCode(u16[i]);
        const unsigned char byte = single ? single->byte : loneByteOfCode(u16[i]);
        if (!byte) continue;
        encodeRun(out, std::u16string_view(u16).substr(run, i - run));
        if (!single) loneBytes.push_back(out.size());
        out += static_cast<char>(byte);
        run = i + 1;
    }
    encodeRun(out, std::u16string_view(u16).substr(run));
    // A lead byte that would make a character with the byte after it could not have been read
    // alone: the code point was a private-use character of its own, which the code page lacks.
    // From the last one back, so that each meets the byte that stays after it.
    for (auto at = loneBytes.rbegin(); at != loneBytes.rend(); ++at)
        if (*at + 1 < out.size() &&
            isCharacter(static_cast<unsigned char>(out[*at]), static_cast<unsigned char>(out[*at + 1])))
            out[*at] = '?';
    return out;
}

std::string FromCp932(std::string_view cp932Bytes) {
    bool ascii = true;
    for (unsigned char c : cp932Bytes) ascii = ascii && c < 0x80;
    if (ascii) return std::string(cp932Bytes);

    std::string out;
    out.reserve(cp932Bytes.size() * 3 / 2);
    std::size_t run = 0;
    for (std::size_t i = 0; i < cp932Bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(cp932Bytes[i]);
        const SingleByte* single = nullptr;
        if (isLeadByte(c)) {
            if (i + 1 < cp932Bytes.size() && isCharacter(c, static_cast<unsigned char>(cp932Bytes[i + 1]))) {
                ++i;  // its trail byte
                continue;
            }
        } else if (single = singleByteOf(c); !single) {
            continue;
        }
        decodeRun(out, cp932Bytes.substr(run, i - run));
        appendUtf8(out, single ? single->code : static_cast<UChar32>(LoneByteBase + c));
        run = i + 1;
    }
    decodeRun(out, cp932Bytes.substr(run));
    return out;
}

bool HoldsBytesWithoutCharacter(std::string_view utf8) {
    return anyCodePoint(utf8, [](UChar32 c) {
        return c >= 0 && c <= 0xFFFF &&
               (singleByteOfCode(static_cast<char16_t>(c)) || loneByteOfCode(static_cast<char16_t>(c)));
    });
}

std::size_t AnsiLength(std::string_view utf8) { return ToCp932(utf8).size(); }

bool IsValidUtf8(std::string_view bytes) {
    return !anyCodePoint(bytes, [](UChar32 c) { return c < 0; });
}

}  // namespace text
