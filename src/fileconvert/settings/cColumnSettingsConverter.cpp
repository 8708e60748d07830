/*
 * Converts the old installation's column settings files according to the suffix in their name.
 * ConvertColumnFile routes each file: property grid suffixes go to ConvertPropertyGrid, which
 * builds a grid layout file through cGridManager and merges the order, alignment and width
 * sections into it with MergeColumnSectionAs. It then rewrites that file with column visibility
 * taken from kValidityRows and the B_SysCfg.ini options. T0-T4 go through MergeColumnSection, and
 * the other suffixes are copied section by section. Every key rewrite ends in refill, and the
 * injected profile and RegExp are shared, so each method sets their file, section, key, default or
 * pattern before use.
 */
#include "fileconvert/settings/cColumnSettingsConverter.h"

#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "dbconvert/masters/cB13ConvertCommon.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "fileconvert/settings/GridVisibility.h"
#include "fileconvert/settings/cGridManager.h"
#include "platform/fs/PathResolver.h"
#include "platform/regexp/RegExp.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cPrivateProfile.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

namespace {

// These alternatives are unanchored and tested with RegExp.Test, so they match anywhere in a key:
// "写真12" matches, but a bare "写真" does not, because the number needs one or two digits.
constexpr const char* kPlanAndPhotoColumns = "(?:間取|写真)(?:\\d{1,2})|動画|画像コード|画像公開";
// The trailing "|" joins this to kPlanAndPhotoColumns as one alternation when it is prefixed for
// mode 3; with \d{0,}, both "駅番号" and "沿線番号3" match.
constexpr const char* kNumberColumns = "(?:沿線番号|駅番号)(?:\\d{0,})?|";
// The leading "|" appends one more alternative; only TransformColumnKeys adds it, so the section
// merges never drop keys for it.
constexpr const char* kArea = "|エリア番号";
// Group 1 takes whatever precedes "b_syscol" in the file name and group 2 the symbol:
// "ABb_syscolb3.ini" gives "AB" and "b3", in the file's own letter case. "gb" is listed before
// "g", so a GB file yields "gb".
constexpr const char* kFileNameParts = "(.*?)b_syscol(b[0-5]|bm|c|cm|d|gb|g|ml|r|re|s|si|cl|tb[0-4]|t[0-4])";

// These are grid-wide settings, not columns: the section transform keeps them unchanged, while the
// column transform and the renumbering pass over them.
bool isGridWide(const std::string& key) { return key == "FrozenCol" || key == "RowHeight"; }
// Any key ending in "Align" counts, including a key that is only "Align".
bool isAlignKey(const std::string& key) { return key.ends_with("Align"); }

// The sections merged one after the other for the suffixes that are neither grids nor T0-T4.
const std::map<std::string, std::vector<std::string>>& mergedSections() {
    // Built on the first call and shared by every later call.
    static const std::map<std::string, std::vector<std::string>> rows = {
        {"BM", {"BukkenMatch", "BukkenMatchWidth", "BukkenSend", "BukkenSendWidth"}},
        {"C", {"Cust", "CustWidth"}},
        {"CM", {"CustMatch", "CustMatchWidth", "CustMatchSend", "CustMatchSendWidth"}},
        {"D", {"DataMaimte1", "DataMaimte1Width", "DataMaimte2", "DataMaimte2Width", "DataMaimte3",
               "DataMaimte3Width"}},
        {"G", {"Gyosya", "GyosyaWidth"}},
        {"ML", {"MailListWidth", "Cust-MailWidth", "Gyousya-MailWidth"}},
        {"R", {"Rule", "RuleWidth"}},
        {"RE", {"Reins0", "Reins0Width", "Reins1", "Reins1Width", "Reins2", "Reins2Width", "Reins3", "Reins3Width",
                "Reins4", "Reins4Width", "Reins5", "Reins5Width"}},
        {"S", {"Send", "SendWidth"}},
        {"SI", {"Sign", "SignWidth"}},
        {"CL", {"CustList", "CustListWidth"}},
    };
    return rows;
}

// Visibility of the converted property grids by kind 0 to 5; keys not named are hidden.
constexpr GridVisibility::Row<6> kValidityRows[] = {
    {{"1", "1", "1", "1", "1", "1"},
     "物件分類,物件番号,種目,沿線,駅名,価格,物件名,物件名フリガナ,地番,郵便番号,住所1,住所2,引渡時期,引渡年月,現況,"
     "計測方法,用途地域1,用途地域2,国土法届出,土地権利,HP公開,広告可,登録日,レインズ番号,確認日,特色,小学校区,"
     "中学校区,取引態様,業者取引態様,担当者,手数料,手数料単位,メモ,バス停種別,バス停名,バス停手段,バス停時間,"
     "建築確認番号,特記事項,Webコメント,公開オプション,区分,地勢,最寄施設距離,小学校距離,中学校距離,確認予定日,"
     "フリー1,フリー2,フリー3,フリーテキスト,諸費用名1,諸費用額1,諸費用名2,諸費用額2,元付業者名,元付業者Tel,"
     "客付業者名,客付業者Tel,オーナー名,オーナーTel"},
    {{"0", "0", "0", "0", "0", "1"}, "種別"},
    {{"1/0", "1/0", "1/0", "1/0", "1/0", "1/0"},
     "沿線2,駅名2,沿線3,駅名3,自社,編集日,物件担当者,YoutubeID,ポータル公開,諸費用名3,諸費用額3,諸費用名4,"
     "諸費用額4,元付業者Fax,元付業者Email,元付業者携帯電話,客付業者Fax,客付業者Email,客付業者携帯電話,オーナーFax,"
     "オーナーEmail,オーナー携帯電話"},
    {{"1", "1", "-1", "1", "1", "1"}, "消費税,和暦築年月,西暦築年月,地上階,駐車場,建物面積,建物構造"},
    {{"1", "-1", "-1", "1", "1", "1"}, "地下階"},
    {{"-1", "1", "-1", "-1", "1", "1"},
     "管理費,修繕積立費,号室,駐車場月額,方向,バルコニ面積,管理組合,管理形態,管理会社,管理人状況"},
    {{"-1", "-1", "1", "-1", "1", "1"}, "坪単価,建築条件"},
    {{"-1", "-1", "-1", "1", "1", "1"}, "現状・予想,利回り,年間収入,備考"},
    {{"0", "0", "-1", "-1", "0", "0"}, "間取番号"},
    {{"1", "1", "-1", "-1", "1", "1"}, "部屋数,間取,間取詳細,間取予備"},
    {{"-1", "1", "-1", "1", "1", "1"}, "階建,棟総戸数"},
    {{"-1", "-1", "-1", "-1", "-1", "-1"},
     "元付業者No,客付業者No,特色コード,特選コード,物件情報更新,オーナーNo,画像有無コード,画像公開方式"},
    {{"1", "-1", "1", "1", "1", "1"},
     "土地面積,私道面積,建ぺい率1,容積率1,地目,都市計画,借地期間年,借地期間月,借地料,接道状況,借地期限年,借地期限月,"
     "接道種別1,位置指定1,接道方向1,幅員1,接面1,接道種別2,位置指定2,接道方向2,幅員2,接面2"},
    {{"1", "-1", "1", "1", "1/0", "1/0"}, "建ぺい率2,容積率2"},
    {{"1/0", "-1", "1/0", "1/0", "1/0", "1/0"},
     "接道種別3,位置指定3,接道方向3,幅員3,接面3,接道種別4,位置指定4,接道方向4,幅員4,接面4"},
    {{"1", "-1", "1", "1", "-1", "1/0"}, "セットバック区分,セットバック面積,セットバック距離"},
    {{"1", "1", "1", "1", "1", "1/0"}, "携帯Webコメント"},
};

// Outside -32768..32767 (for example 40000), this raises vb::err::Overflow instead of wrapping.
std::int16_t toInteger16(std::int32_t v) {
    if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
        vb::Raise(vb::err::Overflow);
    return static_cast<std::int16_t>(v);
}

// Empties the section and fills it with the collected keys, the first of a repeated key winning.
void refill(cGroupItem& group, const std::vector<std::pair<std::string, vb::Variant>>& results) {
    cLogger2& log = cLogger2::Instance();
    // The keys are collected apart from the group because the group's items are cleared before
    // they are re-added.
    cSubItems collected;
    for (const auto& [key, value] : results) {
        // An empty name is how the transforms mark a dropped key. A name already collected is
        // skipped, so when two keys transform to the same name the earlier one keeps its value.
        if (key.empty() || collected.FindItem(0, vb::Variant(key), 1)) continue;
        collected.Add(key, "")->Value(value);
        log.DebugOut("仮カラムグループに登録:" + key);
    }
    cSubItems& items = *group.cSubItems();
    // Clearing before re-adding leaves the group with exactly the collected keys, in collection
    // order.
    items.Clear();
    for (const auto& entry : collected) {
        items.Add(entry->Key(), "")->Value(entry->Value());
        log.DebugOut("元のカラムグループに再セット:" + entry->Key());
    }
}

}  // namespace

// Only references are held, so the utilities, profile and regex must outlive the converter.
cColumnSettingsConverter::cColumnSettingsConverter(cFileUtilities& utilities, cPrivateProfile& profile,
                                                   regexp::RegExp& regex, Register registerProcessed)
    : utilities_(utilities), profile_(profile), regex_(regex), register_(std::move(registerProcessed)) {}

// Grid layout files live in B_System under the program folder, so ProgramFolder must be set before
// any grid conversion.
std::string cColumnSettingsConverter::gridFolder() const { return fsys::ResolveUnder(programFolder_, "B_System"); }

std::vector<std::string> cColumnSettingsConverter::readSection(const std::string& file, const std::string& section) {
    // The profile is shared, so its file and section are set on every call before reading.
    profile_.FileName(file);
    profile_.SectionName(section);
    return profile_.GetSectionValues();
}

void cColumnSettingsConverter::writeSection(const std::string& file, const std::string& section,
                                            const std::vector<std::string>& lines) {
    profile_.FileName(file);
    profile_.SectionName(section);
    // A section that could not be written must not let the file count as converted.
    if (profile_.SetSectionValues(lines) == 0)
        vb::Raise(75, "cColumnSettingsConverter", "設定ファイルに書き込めません：" + file + " [" + section + "]");
}

bool cColumnSettingsConverter::dropped(const std::string& key, const std::string& pattern) {
    // The shared regex is reconfigured on every call because SuffixOf, gridFileOf and earlier
    // calls leave their own pattern and flags in it.
    regex_.Pattern(pattern);
    regex_.Global(true);
    regex_.IgnoreCase(true);
    const bool match = regex_.Test(key);
    cLogger2::Instance().DebugOut(key + " -> " + (match ? "True" : "False"));
    return match;
}

std::string cColumnSettingsConverter::SuffixOf(const std::string& source) {
    // The leading "/" and trailing "\.ini" require a directory part. For "x/b_syscolre.ini", "r"
    // is tried first, fails at "\.ini", and the match backtracks to "re".
    regex_.Pattern("/.*?b_syscol(b[0-5]|bm|c|cm|d|g|gb|ml|r|re|s|si|cl|tb[0-4]|t[0-4])\\.ini");
    regex_.Global(true);
    regex_.IgnoreCase(true);
    const auto matches = regex_.Execute(source);
    // A name without the pattern gives "", which no branch of ConvertColumnFile matches, so only
    // its Edition section is merged.
    if (matches.empty() || matches.front().SubMatches.empty()) return std::string();
    return vb::UCase(matches.front().SubMatches.front());
}

bool cColumnSettingsConverter::IsPropertyGrid(const std::string& source) {
    // These are the same suffix tests as the first three branches of ConvertColumnFile; the two
    // must stay in step.
    const std::string suffix = SuffixOf(source);
    return (suffix.size() == 2 && suffix[0] == 'B' && suffix[1] >= '0' && suffix[1] <= '5') ||
           (suffix.size() == 3 && suffix.starts_with("TB")) || suffix == "GB";
}

bool cColumnSettingsConverter::ConvertColumnFile(const std::string& source, const std::string& relativePath,
                                                 const std::string& destination, cGroupItems& model) {
    const std::string suffix = SuffixOf(source);
    // The digit is the last character: "TB3" gives 3 and "B0" gives 0.
    const auto digit = [&suffix] { return static_cast<std::int32_t>(suffix.back() - '0'); };
    // B0-B5 are main lists with passKind 0, TB0-TB4 use passKind 1, and GB uses passKind 2 with
    // kind fixed at 5.
    if (suffix.size() == 2 && suffix[0] == 'B' && suffix[1] >= '0' && suffix[1] <= '5') {
        ConvertPropertyGrid(source, relativePath, digit(), 0);
        return true;
    }
    if (suffix.size() == 3 && suffix.starts_with("TB")) {
        ConvertPropertyGrid(source, relativePath, digit(), 1);
        return true;
    }
    if (suffix == "GB") {
        ConvertPropertyGrid(source, relativePath, 5, 2);
        return true;
    }
    // This is reached only for T0-T4, because TB suffixes have three letters; "T2" merges sections
    // "Tou2" and "Tou2Width".
    if (suffix.size() == 2 && suffix[0] == 'T') {
        const std::string section = "Tou" + suffix.substr(1);
        // Mode 5 is none of the transform modes, so keys stay as they are; only the order section
        // is renumbered, and the width section keeps its values.
        MergeColumnSection(source, destination, model, section, 5, true);
        MergeColumnSection(source, destination, model, section + "Width", 5, false);
    } else if (const auto row = mergedSections().find(suffix); row != mergedSections().end()) {
        // Each listed section is merged as it stands, with no key transform or renumbering.
        for (const std::string& section : row->second) utilities_.MergeIniSection(source, destination, model, section);
    }
    // Every non-grid file also gets its Edition section merged, including a file with an unknown
    // suffix.
    utilities_.MergeIniSection(source, destination, model, "Edition");
    return false;
}

void cColumnSettingsConverter::MergeColumnSection(const std::string& source, const std::string& destination,
                                                  cGroupItems& model, const std::string& section, std::int32_t mode,
                                                  bool renumber) {
    // The source section is loaded first, overwriting the model, so the transform and renumbering
    // act only on the source's keys.
    utilities_.LoadSectionOverwrite(section, model, readSection(source, section));
    const auto group = utilities_.GetOrAddSection(model, section);
    TransformSectionKeys(group.get(), mode);
    // Renumbering before the destination is loaded leaves keys that exist only in the destination
    // with their own values.
    if (renumber && mode != 4) RenumberColumns(*group);
    // Only keys missing from the model are taken from the destination, so the source's keys win.
    utilities_.LoadSectionMissing(section, &model, readSection(destination, section));
    const auto lines = utilities_.SectionLines(section, model);
    if (!lines.empty()) writeSection(destination, section, lines);
}

void cColumnSettingsConverter::transformSectionKeys(cGroupItem* group, std::int32_t mode, bool fourDrops) {
    if (!group) return;
    std::vector<std::pair<std::string, vb::Variant>> results;
    // Results are gathered during the loop and applied by refill afterwards, so the group is not
    // changed while it is being iterated.
    for (const auto& item : *group->cSubItems()) {
        const std::string& key = item->Key();
        std::string result = key;
        if (!isGridWide(key)) {
            // The suffix is stripped before the tests, so "写真1Align" is judged as "写真1" and
            // dropped together with its column; a kept key gets "Align" back.
            const bool align = isAlignKey(key);
            if (align) result = vb::Replace(result, "Align", "");
            // Mode 2 renames; modes 0 and 3, and mode 4 when fourDrops is set, drop matches; mode
            // 1 and every other mode leave the key as it is.
            if (mode == 2) {
                result = cB13ConvertCommon::ToSentStatusName(result);
            } else if (mode == 0 || mode == 3 || (mode == 4 && fourDrops)) {
                const std::string pattern = (mode == 3 ? std::string(kNumberColumns) : std::string()) + kPlanAndPhotoColumns;
                if (dropped(result, pattern)) result.clear();
                cLogger2::Instance().DebugOut("↑ -> " + result);
            }
            if (!result.empty() && align) result += "Align";
        }
        results.emplace_back(result, item->Value());
    }
    refill(*group, results);
}

void cColumnSettingsConverter::TransformColumnKeys(cGroupItem* group, std::int32_t mode, std::int16_t orderPass) {
    if (!group) return;
    std::vector<std::pair<std::string, vb::Variant>> results;
    for (const auto& item : *group->cSubItems()) {
        const std::string& key = item->Key();
        const bool align = isAlignKey(key);
        // Grid-wide keys never reach results, so refill removes them. Order pass 1 handles every
        // other key, while pass 0 handles only alignment keys.
        if (isGridWide(key) || !(orderPass == 1 || (orderPass == 0 && align))) continue;
        std::string result = key;
        if (mode == 2) {
            result = cB13ConvertCommon::ToSentStatusName(key);
        } else if (mode == 0 || mode == 3 || mode == 4) {
            const std::string pattern =
                (mode == 3 ? std::string(kNumberColumns) : std::string()) + kPlanAndPhotoColumns + kArea;
            // The key is tested with its "Align" still on, which the unanchored pattern allows. In
            // pass 1 an alignment key is dropped; in pass 0 it loses its suffix, so "価格Align=2"
            // becomes "価格=2". Under mode 2, alignment keys keep their suffix.
            if (dropped(key, pattern) || (align && orderPass == 1))
                result.clear();
            else if (align)
                result = vb::Replace(key, "Align", "");
            cLogger2::Instance().DebugOut("↑ -> " + result);
        }
        results.emplace_back(result, item->Value());
    }
    refill(*group, results);
}

void cColumnSettingsConverter::RenumberColumnOrder(cGroupItem& group, std::int16_t which) {
    cSubItems ordered;
    std::vector<std::string> unordered;
    for (const auto& item : *group.cSubItems()) {
        const std::string& key = item->Key();
        if (isGridWide(key)) continue;
        // When which is 1, the non-empty order keys are taken; any other value takes only the
        // alignment keys.
        if (which == 1 ? key.empty() || isAlignKey(key) : !isAlignKey(key)) continue;
        try {
            // vb::CLng raises VbError for an empty or non-numeric value, and that key is then set
            // aside.
            const std::int32_t order = vb::CLng(item->Value());
            // ordered is a scratch list that holds each key with its parsed order.
            ordered.Add(key, "")->Order(order);
        } catch (const vb::VbError&) {
            unordered.push_back(key);
            cLogger2::Instance().WarnOut("カラムの表示順が数値ではないため、後ろに並べます：[" + group.Key() + "] " + key +
                                         "=" + item->Value().text());
        }
    }
    // The keys are numbered in the sequence that ordered holds after Replace(1).
    ordered.Replace(1);
    std::int32_t number = 0;
    const auto renumber = [&](const std::string& key) {
        // One counter runs across both loops, so set-aside keys continue after the ordered ones:
        // with three ordered keys and one set aside, that key gets 4. The counter advances only
        // when the key is found in the group.
        if (const auto target = group.cSubItems()->FindItem(0, vb::Variant(key), 1)) target->Value(vb::Variant(++number));
    };
    for (const auto& entry : ordered) renumber(entry->Key());
    for (const std::string& key : unordered) renumber(key);
}

void cColumnSettingsConverter::ConvertPropertyGrid(const std::string& source, const std::string& relativePath,
                                                   std::int32_t kind, std::int32_t passKind) {
    cGroupItems model;
    const std::string digit = std::to_string(kind);
    // B3 reads "Bukken3", TB3 reads "TouBukken3" and GB reads "GyoBukken".
    const std::string mainSection = passKind == 2 ? "GyoBukken" : passKind == 1 ? "TouBukken" + digit : "Bukken" + digit;
    // Only B0-B4 get a second pass, which writes the "UserBukken<n>" list to the grid file with
    // "U" added; B5, TB and GB run once.
    const int passes = passKind == 0 && kind != 5 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const std::string section = pass == 0 ? mainSection : "UserBukken" + digit;
        std::string prefix, symbol;
        // gridFileOf fills prefix and symbol for the test; a file the test leaves alone is skipped
        // entirely, so it is neither built, merged nor registered.
        if (leftAlone_ && leftAlone_(source, gridFileOf(relativePath, prefix, symbol, pass == 1))) continue;
        // The file is built before the merges so they have it to merge into; this call refills
        // prefix and symbol as well.
        const std::string grid = BuildGridFile(relativePath, prefix, symbol, kind, pass == 1);
        // The model is cleared before each merge because it keys sections by their source name,
        // and the order and alignment merges both read the same source section.
        model.Clear();
        MergeColumnSectionAs(source, grid, model, section, "Bukken-Order", 0, true);
        if (pass == 0) {
            model.Clear();
            // Alignment codes are not renumbered, only their keys are transformed, and only the
            // main list gets them.
            MergeColumnSectionAs(source, grid, model, section, "Bukken-Align", 0, false);
        }
        // An old section without them keeps the grid's own defaults, so no row collapses to 0.
        profile_.FileName(source);
        profile_.SectionName(section);
        // The values are read through the profile so a missing key yields the fallback: 255 for
        // RowHeight and 0 for FrozenCol.
        for (const auto& [key, fallback] : {std::pair<const char*, std::int32_t>{"RowHeight", 255}, {"FrozenCol", 0}}) {
            profile_.keyName(key);
            profile_.Default(vb::Variant(fallback));
            utilities_.WriteIniString(grid, "Bukken", key, std::to_string(profile_.GetInteger()));
        }
        // This restores the shared profile's default of 0 for later readers.
        profile_.Default(vb::Variant(0));
        utilities_.MergeIniSectionAs(source, grid, model, section + "Width", "Bukken-Width");
        // Only the main file gets visibility from the table; the user file is read and saved with
        // its columns unchanged.
        if (pass == 0)
            ApplyColumnValidity(prefix, symbol, kind, passKind);
        else
            RewriteGridFile(prefix, symbol, kind, true, kind, [](cGridColumns&) {});
        utilities_.MergeIniSection(source, grid, model, "Edition");
        utilities_.MarkConverted(grid);
        // Each written grid file is registered with action 1.
        register_(source, grid, 1);
    }
}

void cColumnSettingsConverter::MergeColumnSectionAs(const std::string& source, const std::string& destination,
                                                    cGroupItems& model, const std::string& sourceSection,
                                                    const std::string& destinationSection, std::int32_t mode,
                                                    bool renumber) {
    utilities_.LoadSectionOverwrite(sourceSection, model, readSection(source, sourceSection));
    const auto group = utilities_.GetOrAddSection(model, sourceSection);
    // renumber selects the order pass (orderPass 1) or the alignment pass (orderPass 0).
    TransformColumnKeys(group.get(), mode, renumber ? 1 : 0);
    // The source's order keys are numbered 1 to n before the destination's keys are added.
    if (renumber) RenumberColumnOrder(*group, 1);
    // The destination is read under its own section name but loaded into the model under the
    // source's name.
    utilities_.LoadSectionMissingNumbered(sourceSection, &model, readSection(destination, destinationSection),
                                          renumber ? 1 : 0);
    // Once the destination keys have joined, all order keys are renumbered 1 to n again.
    if (renumber) RenumberColumns(*group);
    // The section is written under the destination name from the model's section of the source
    // name.
    writeSection(destination, destinationSection, utilities_.SectionLines(sourceSection, model));
}

namespace {

// A manager over the grid layout files of the program folder, for names with this prefix.
void setUpManager(cGridManager& manager, const std::string& folder, const std::string& prefix) {
    manager.GridFileDirectory(folder);
    manager.GridFileBase("B_SysGrid.ini");
    manager.UniqueName(prefix);
    manager.SetMasterColumnsForInner();
}

}  // namespace

std::string cColumnSettingsConverter::gridFileOf(const std::string& relativePath, std::string& prefix, std::string& symbol,
                                                 bool userFile) {
    regex_.Pattern(kFileNameParts);
    regex_.Global(true);
    regex_.IgnoreCase(true);
    // Only the file name is matched, so folder names cannot supply the prefix.
    const auto matches = regex_.Execute(mShlwPath::FindFileName(relativePath));
    // These are cleared first, so a name that does not match gives an empty prefix and symbol and
    // names "B_SysGrid.ini", or "B_SysGridU.ini" for the user file.
    prefix.clear();
    symbol.clear();
    if (!matches.empty() && matches.front().SubMatches.size() >= 2) {
        prefix = matches.front().SubMatches[0];
        symbol = matches.front().SubMatches[1];
    }
    // For the user list, "b3" becomes "b3U", which names "ABB_SysGridb3U.ini".
    if (userFile) symbol += "U";
    // The manager finds the file in any letter case, a link included: the link test must judge that one.
    return fsys::ResolveUnder(gridFolder(), prefix + "B_SysGrid" + symbol + ".ini", true);
}

std::string cColumnSettingsConverter::BuildGridFile(const std::string& relativePath, std::string& prefix,
                                                    std::string& symbol, std::int32_t kind, bool userFile) {
    const std::string grid = gridFileOf(relativePath, prefix, symbol, userFile);
    cGridManager manager;
    setUpManager(manager, gridFolder(), prefix);
    // RewriteGridFile builds the same key from the same symbol to find this group again.
    const std::string key = manager.BuildKey(symbol, -1, "");
    manager.Readfile(key, "Bukken", kind, false, userFile, "");
    // Saving right after reading writes the file before the section merges open it.
    manager.SaveFile(key, "Bukken", kind, "", true, true, true, true);
    return grid;
}

void cColumnSettingsConverter::ApplyColumnValidity(const std::string& prefix, const std::string& symbol,
                                                   std::int32_t kind, std::int32_t passKind) {
    // The options are read first so the option-dependent keys in GetColumnValidity follow this
    // installation's B_SysCfg.ini.
    ReadSysCfgOptions();
    RewriteGridFile(prefix, symbol, kind, false, passKind == 2 ? 5 : kind, [&](cGridColumns& columns) {
        for (const auto& column : columns) {
            std::int32_t valid = 0, validAll = 0;
            // Each column's pair is looked up by its key for the file's kind.
            GetColumnValidity(column->Key(), kind, valid, validAll);
            column->Valid(valid);
            column->ValidAll(validAll);
        }
    });
}

void cColumnSettingsConverter::RewriteGridFile(const std::string& prefix, const std::string& symbol, std::int32_t kind,
                                               bool userFile, std::int32_t savedKind,
                                               const std::function<void(cGridColumns&)>& change) {
    cGridManager manager;
    setUpManager(manager, gridFolder(), prefix);
    const std::string key = manager.BuildKey(symbol, -1, "");
    manager.Readfile(key, "Bukken", kind, false, userFile, "");
    // The change runs only when the manager holds a group under the key, but the file is saved in
    // either case.
    if (const auto group = manager.Groups().Find(key, 1)) change(group->Columns());
    manager.SaveFile(key, "Bukken", savedKind, "", true, true, true, true);
}

void cColumnSettingsConverter::ReadSysCfgOptions() {
    // The values are reset first so a read that raises leaves no value from an earlier file.
    bCodeMode_ = evaluationFunction_ = walkMode_ = 0;
    profile_.FileName(fsys::ResolveUnder(oldApplicationPath_, "B_System/B_SysCfg.ini"));
    // With this default, a missing key reads as 0.
    profile_.Default(vb::Variant(0));
    const auto read = [this](const char* section, const char* key) {
        profile_.SectionName(section);
        profile_.keyName(key);
        return toInteger16(profile_.GetInteger());
    };
    bCodeMode_ = read("Option", "BCodeMode");
    evaluationFunction_ = read("Option", "EvaluationFunction");
    walkMode_ = read("Area", "WalkMode");
}

void cColumnSettingsConverter::GetColumnValidity(const std::string& key, std::int32_t kind, std::int32_t& valid,
                                                 std::int32_t& validAll) const {
    // The table is built on the first call and shared by every later call.
    static const auto table = GridVisibility::Build(kValidityRows);
    GridVisibility v;
    // Some keys depend on the options instead of the table: 物件コード gets "1" only when BCodeMode is
    // 1, and バス, 徒歩 and 車 get "1" only when WalkMode is 0.
    if (key == "物件コード") {
        v = GridVisibility::Parse(bCodeMode_ == 1 ? "1" : "0");
    } else if (key == "評価点") {
        v = GridVisibility::Parse(evaluationFunction_ == 1 ? "1/0" : "0");
    } else if (key == "バス" || key == "徒歩" || key == "車") {
        v = GridVisibility::Parse(walkMode_ == 0 ? "1" : "0");
    } else if (key == "バス2" || key == "徒歩2" || key == "車2" || key == "バス3" || key == "徒歩3" || key == "車3") {
        v = GridVisibility::Parse(walkMode_ == 0 ? "1/0" : "0");
    } else if (const auto row = table.find(key); row != table.end() && kind >= 0 && kind <= 5) {
        v = row->second[static_cast<std::size_t>(kind)];
    }
    valid = v.valid;
    validAll = v.validAll;
}
