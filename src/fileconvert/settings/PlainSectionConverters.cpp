// Settings files whose sections are taken over as they are: each converter names its files and
// its sections. The search condition files also correct one value on the way. Beside them, a
// look-up in the system data file and the clean-up of a property page text's image placeholders.
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/PathResolver.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItem.h"
#include "support/cLogger2.h"
#include "support/cPrivateProfile.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

// Each file the pattern finds has every listed section merged, in list order, from the old file
// into the new one, and no value is changed.
bool cB13FileConvertCore::ConvertSections(std::string_view member, std::string caption, std::string pattern,
                                          std::vector<std::string_view> sections) {
    return ConvertSettings({member, std::move(caption), std::move(pattern), {}, {}, false, [&](SettingsFile& file) {
                                for (const std::string_view section : sections)
                                    Utilities().MergeIniSection(file.source, file.destination, *file.model,
                                                                std::string(section));
                            }});
}

bool cB13FileConvertCore::DoSysEnv() {
    // The (.*?) lets any name ending in b_sysenv.ini match, in b_system or in a folder below it,
    // as in the next two converters.
    return ConvertSections("DoSysEnv", "コンバート中 → SysEnv.ini", R"(/(b_system/)(.*?)(b_sysenv\.ini)$)",
                           {"Mailer", "MAP", "MAP_OV", "MAP_W2", "MAP_SV", "FAX", "INFORMATION", "Option", "AutoComplete",
                            "ImageFolder", "Stepmail_Scheduler", "TouImageFolder", "Edition"});
}

bool cB13FileConvertCore::DoSysMail() {
    return ConvertSections("DoSysMail", "コンバート中 → SysMail.ini", R"(/(b_system/)(.*?)(b_sysmail\.ini)$)",
                           {"Property", "MailMast", "MailSend", "Parameter", "Edition"});
}

bool cB13FileConvertCore::DoWinDat() {
    return ConvertSections("DoWinDat", "コンバート中 → WinDat.ini", R"(/(b_system/)(.*?)(b_windat\.ini)$)",
                           {"WINDOW", "Edition"});
}

bool cB13FileConvertCore::DoSysEgg() {
    // There is no (.*?) here, so only b_sysegg.ini directly in b_system matches.
    return ConvertSections("DoSysEgg", "コンバート中 → SysEgg.ini", R"(/(b_system/)(b_sysegg\.ini)$)",
                           {"solution_style", "egg_applet_0", "egg_applet_1", "page_file", "extent", "Edition"});
}

bool cB13FileConvertCore::DoSysStep() {
    return ConvertSections("DoSysStep", "コンバート中 → SysStep.ini", R"(/(b_system/)(b_sysstep\.ini)$)",
                           {"Property", "Edition"});
}

// Only numbered files such as b_sysexp1.ini match, because \d{1,} needs at least one digit, so a
// plain b_sysexp.ini is left out.
bool cB13FileConvertCore::DoSysExp() {
    // The whole old text replaces the new file; only the marker is added to it.
    return ConvertSettings({"DoSysExp", "コンバート中 → SysExp.ini", R"(/(b_system/)(b_sysexp\d{1,}\.ini)$)", {}, {}, false,
                            [this](SettingsFile& file) {
                                std::string text;
                                Utilities().ReadText(file.source, text);
                                Utilities().WriteText(file.destination, text, 2, true);
                                // Edition is merged after the text is written, so that write does
                                // not remove it.
                                MergeSections(file, {"Edition"});
                            }});
}

bool cB13FileConvertCore::DoSearchCondition(std::int32_t kind) {
    static const char* const patterns[] = {R"(/(b_system/find\d{0,}/b?\d{1,}\.ini)$)",
                                           R"(/(b_system/fixedkey/\d{1,}\.ini)$)",
                                           R"(/(b_system/schedul\d{0,}/c\d{1,}\.ini)$)"};
    // The kind is checked before patterns is indexed, because 3 or -1 would read outside its three
    // entries. The error is raised inside RunStep under this converter's name.
    if (kind < 0 || kind > 2)
        return RunStep("DoSearchCondition", [&]() -> StepEnd {
            vb::Raise(vb::err::InvalidProcedureCall, Tag("DoSearchCondition"), "検索条件ファイルの種類が違います。");
        });
    return ConvertSettings({"DoSearchCondition", "コンバート中 → 検索条件ファイル", patterns[kind],
                            "DoSearchCondition." + std::to_string(kind), {}, false, [this, kind](SettingsFile& file) {
                                MergeEdited(file, "Items", [&](cGroupItem& items) {
                                    // Files of a user ("b" and a number) counted the building age
                                    // the other way round: 1 is 0 in the new version.
                                    const bool userFile = FindFileName(file.source).rfind('b', 0) == 0;
                                    // Only kind 0 can pass this test: fixedkey names never start
                                    // with b, and kind 2 is excluded here. KeyExists comes first
                                    // so that GetOrAddKey below never adds the key.
                                    if (kind == 2 || !userFile || !Utilities().KeyExists(items, "txtChikunensu")) return;
                                    // Only "1" is changed, so "2" or an empty value stays as read.
                                    if (Utilities().GetOrAddKey(items, "txtChikunensu")->Value().text() == "1")
                                        Utilities().SetValueIfExists(items, "txtChikunensu", std::string("0"));
                                });
                                MergeSections(file, {"Edition"});
                            }});
}

// Reads one value from B_SysDat.ini in the folder of path. The result stays an empty Variant when
// that folder or file is missing.
vb::Variant cB13FileConvertCore::DoSysDatToSysEnv(const std::string& path, const std::string& section,
                                                  const std::string& key, const std::string& kind) {
    const std::string tag = Tag("DoSysDatToSysEnv");
    cLogger2::Instance().InfoOut(tag);
    vb::Variant value;
    Trapped(tag, [&] {
        const std::string folder = FindPathName(path, true);
        // A path without a folder has no folder to look in (not the one the program runs in).
        if (folder.empty() || folder.back() != '/') return;
        const std::string file = fsys::ResolveUnder(folder, "B_SysDat.ini");
        if (!fsys::FileExists(file)) return;
        // Profile() is shared, so the file, section and key are all set anew on each call and no
        // earlier look-up's settings carry over.
        cPrivateProfile& profile = Profile();
        profile.FileName(file);
        profile.SectionName(section);
        profile.keyName(key);
        // A kind whose number is not 0, such as "1", reads text with an empty default, while "0"
        // reads an integer whose default is 1.
        if (vb::CDbl(vb::Variant(kind)) != 0) {
            profile.Default(vb::Variant(std::string()));
            value = vb::Variant(profile.GetString());
        } else {
            profile.Default(vb::Variant(std::int32_t{1}));
            value = vb::Variant(profile.GetInteger());
        }
    });
    return value;
}

// Each listed placeholder is removed wherever it occurs. With keepAreas false, the land and
// building area placeholders are then rewritten to their ㎡(坪) forms.
std::string cB13FileConvertCore::RemoveImagePlaceholders(std::string_view text, bool keepAreas) {
    // In this order: a removal that joins two halves into an earlier placeholder leaves it.
    static constexpr std::string_view removed[] = {
        "[[ %画像コード% ]]", "[[ %画像公開% ]]", "[[ %間取1% ]]",  "[[ %間取2% ]]",  "[[ %写真1% ]]",
        "[[ %写真2% ]]",      "[[ %写真3% ]]",    "[[ %写真4% ]]",  "[[ %写真5% ]]",  "[[ %写真6% ]]",
        "[[ %写真7% ]]",      "[[ %写真8% ]]",    "[[ %写真9% ]]",  "[[ %写真10% ]]", "[[ %写真11% ]]",
        "[[ %写真12% ]]",     "[[ %写真13% ]]",   "[[ %写真14% ]]", "[[ %写真15% ]]", "[[ %写真16% ]]",
        "[[ %写真17% ]]",     "[[ %写真18% ]]",   "[[ %写真19% ]]", "[[ %写真20% ]]", "[[ %動画% ]]"};
    std::string result(text);
    for (const std::string_view placeholder : removed) result = vb::Replace(result, placeholder, "");
    if (keepAreas) return result;
    // The new forms do not contain the old ones, so neither rewrite can apply twice, and text that
    // already holds a ㎡(坪) form is left as it is.
    result = vb::Replace(result, "[[ %土地面積% ]]", "[[ %土地面積㎡(坪)% ]]");
    return vb::Replace(result, "[[ %建物面積% ]]", "[[ %建物面積㎡(坪)% ]]");
}
