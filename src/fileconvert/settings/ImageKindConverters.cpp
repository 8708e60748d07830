// Settings files that hold image kind codes, which the new version numbers differently: the
// system information file and the flyer definition files.
#include <array>
#include <string>

#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "support/cGroupItem.h"
#include "support/cSubItems.h"

namespace {

// Converts a code in place; an empty value stays empty, a missing key is added empty so that
// the new file's value for it is not taken.
void ConvertKindKey(cFileUtilities& u, cGroupItem& section, const std::string& key) {
    // GetOrAddKey runs before the empty test, so a key the old file lacks still ends up in the
    // section with an empty value.
    auto item = u.GetOrAddKey(section, key);
    const std::string value = item->Value().text();
    // Only a non-empty value is passed on, so "3" becomes "12", while an empty value stays empty
    // and never turns into "999".
    if (!value.empty()) item->Value(cB13FileConvertCore::ConvertImageKindCode(value));
}

}  // namespace

// The position in the table is the old code and the entry there is the new one: "2" gives "11",
// "4" gives "4" and "24" gives "9". The match is on exact decimal text, so "03", " 3" or "25" find
// no entry and give "999".
std::string cB13FileConvertCore::ConvertImageKindCode(std::string_view code) {
    static constexpr std::array<const char*, 25> newCodes = {"1",  "2",  "11", "12", "4",  "5",  "6",  "7",  "8",
                                                             "13", "14", "15", "16", "17", "18", "19", "20", "21",
                                                             "22", "23", "24", "25", "26", "27", "9"};
    for (std::size_t old = 0; old < newCodes.size(); ++old)
        if (code == std::to_string(old)) return newCodes[old];
    return "999";
}

bool cB13FileConvertCore::DoSysInf() {
    return ConvertSettings({"DoSysInf", "コンバート中 → SysInf.ini", R"(/(b_system/)(b_sysinf\.ini)$)", {}, {}, false,
                            [this](SettingsFile& file) {
                                MergeSections(file, {"COLOR", "ChooseColor", "FONT", "EXTEND", "DrawGrid"});
                                MergeEdited(file, "IMAGE", [this](cGroupItem& image) {
                                    // Sizes 2 and 4 give 2 and 4 indices, each with a u and a d
                                    // key: AgentSelect2_0u through AgentSelect4_3d, 12 keys in
                                    // all.
                                    for (const char* size : {"2", "4"})
                                        for (int index = 0; index < (size[0] == '2' ? 2 : 4); ++index)
                                            for (const char* end : {"u", "d"})
                                                ConvertKindKey(Utilities(), image, std::string("AgentSelect") + size +
                                                                                      "_" + std::to_string(index) + end);
                                    // Then the 8 keys AgentSelect9_0 to AgentSelect9_7, which have
                                    // no suffix.
                                    for (int index = 0; index < 8; ++index)
                                        ConvertKindKey(Utilities(), image, "AgentSelect9_" + std::to_string(index));
                                });
                                MergeSections(file, {"Edition"});
                            }});
}

bool cB13FileConvertCore::DoAdvDoc() {
    struct FlyerSection {
        const char* name;
        std::vector<const char*> keys;
    };
    // Each layout lists the keys that hold codes: 4 for ADV2 and 8 each for ADV4 and ADV8.
    static const std::vector<FlyerSection> sections = {
        {"ADV2", {"Image10", "Image11", "Image20", "Image21"}},
        {"ADV4", {"Image10", "Image11", "Image12", "Image13", "Image20", "Image21", "Image22", "Image23"}},
        {"ADV8", {"Image10", "Image11", "Image12", "Image13", "Image14", "Image15", "Image16", "Image17"}},
    };
    return ConvertSettings({"DoAdvDoc", "コンバート中 → チラシ定義ファイル", R"(/(.*?/?.*?\.adv)$)", {}, {}, true,
                            [this](SettingsFile& file) {
                                // ADV1 goes through the same merge with no rules, so old keys win
                                // and, when the new file existed, its other keys are kept.
                                MergeEdited(file, "ADV1", [](cGroupItem&) {});
                                for (const FlyerSection& section : sections) {
                                    // A layout without its first picture has no codes to convert.
                                    const bool hasCodes = !Utilities().IsIniValueEmpty(file.source, std::string(section.name), "Image10");
                                    // The Image10 test reads the old file before this merge, and
                                    // the flag then decides for all the keys of the section at
                                    // once.
                                    MergeEdited(file, section.name, [&](cGroupItem& group) {
                                        // Without Image10 no key is added or converted, so the
                                        // section is taken over with its codes unchanged.
                                        if (!hasCodes) return;
                                        for (const char* key : section.keys) ConvertKindKey(Utilities(), group, key);
                                    });
                                }
                            }});
}
