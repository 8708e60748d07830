#include "dbconvert/masters/cB13ConvertCommon.h"

#include <vector>

#include "platform/regexp/RegExp.h"
#include "platform/vb/Strings.h"

namespace {

// The picture fields of the old property rows: 画像コード, 画像公開, 間取1, 間取2, 写真1..写真20, 動画.
bool isPictureName(std::string_view name) {
    if (name == "画像コード" || name == "画像公開" || name == "間取1" || name == "間取2" || name == "動画") return true;
    for (int i = 1; i <= 20; ++i)
        if (name == "写真" + std::to_string(i)) return true;
    return false;
}

}  // namespace

std::string cB13ConvertCommon::ToSentStatusName(std::string_view name) {
    if (name == "売止め未送信") return "売止め送信";
    if (name == "商談中未送信") return "商談中送信";
    return std::string(name);
}

std::string cB13ConvertCommon::FilterImageFieldName(std::string_view name) {
    return isPictureName(name) ? std::string() : std::string(name);
}

std::string cB13ConvertCommon::NormalizeTemplatePlaceholders(std::string_view text) {
    regexp::RegExp re;
    re.Global(true);
    re.IgnoreCase(true);
    re.Pattern(R"((\[+\[+\s?%?)(.*?)(%?\s?]+]+))");
    std::string working(text);
    for (const regexp::Match& m : re.Execute(text)) {
        const std::string& opening = m.SubMatches.at(0);
        const std::string& name = m.SubMatches.at(1);
        const std::string& closing = m.SubMatches.at(2);
        const bool dropped = isPictureName(name) || name == "原紙" || name == "地図";
        // Built by concatenation: the name is data and must not pass through "$" substitution.
        const std::string replacement = dropped ? std::string() : "[[ %" + name + "% ]]";
        working = vb::Replace(working, opening + name + closing, replacement);
    }
    return working;
}
