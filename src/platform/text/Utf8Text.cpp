#include "platform/text/Utf8Text.h"

#include "platform/text/Cp932.h"
#include "platform/vb/Utf8.h"

namespace text {

std::string DecodeUtf8File(std::string_view bytes) {
    if (bytes.starts_with(Utf8Bom)) bytes.remove_prefix(Utf8Bom.size());
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + 16);
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = vb::utf8::CharSize(bytes, i);
        const std::string_view ch = bytes.substr(i, n);
        out += IsValidUtf8(ch) ? ch : std::string_view("\uFFFD");
        i += n;
    }
    return out;
}

std::string EncodeUtf8File(std::string_view text, bool withBom) {
    std::string out(withBom ? Utf8Bom : std::string_view());
    out.append(text);
    return out;
}

}  // namespace text
