/*
 * Manages the saved layouts of data grids, one group per layout file name, on top of a master list
 * of column names. The master list, set from a recordset, a comma list or the built-in list, must
 * be in place before Readfile or ResetFile: defaults become "key=value" lines that
 * ApplySectionValues turns into column fields, creating the columns, and keys outside the list are
 * dropped. Readfile lays file values over those defaults, and SaveFile writes the sections back.
 * The grid methods push a layout into a grid control and copy the user's widths, heights,
 * alignment, moves and frozen columns back into the model for a later SaveFile. StoreCursorPos
 * fills the cursor_ state that RestoreCursorPos reads.
 */
#include "fileconvert/settings/cGridManager.h"

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "fileconvert/settings/GridVisibility.h"
#include "fileconvert/settings/IGridControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/PathResolver.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Variant.h"
#include "support/cLogger2.h"
#include "support/cPrivateProfile.h"
#include "support/cShlwPath.h"
#include "support/cStopWatch.h"

namespace {

// These keys are never read from the -Valid or -ValidAll sections and are always written there as
// 1.
constexpr std::string_view kAlwaysShown[] = {"物件番号", "物件分類"};

bool alwaysShown(const std::string& key) {
    for (std::string_view k : kAlwaysShown)
        if (key == k) return true;
    return false;
}

// The default visibility by property kind 0 to 5 and, last, any other kind.
using DefaultRow = GridVisibility::Row<7>;

// Each row gives seven cells, picked by kind index in GetDefaultValidValues, for every key in its
// comma list; a master key in no row defaults to 0.
constexpr DefaultRow kDefaultRows[] = {
    {{"1", "1", "1", "1", "1", "1", "1"},
     "物件分類,物件番号,種目,沿線,駅名,バス,徒歩,車,価格,物件名,物件名フリガナ,地番,郵便番号,住所1,住所2,"
     "引渡時期,引渡年月,現況,計測方法,用途地域1,用途地域2,国土法届出,土地権利,HP公開,広告可,登録日,"
     "レインズ番号,確認日,特色,小学校区,中学校区,取引態様,業者取引態様,担当者,手数料,手数料単位,メモ,"
     "バス停種別,バス停名,バス停手段,バス停時間,建築確認番号,特記事項,Webコメント,公開オプション,区分,地勢,"
     "最寄施設距離,小学校距離,中学校距離,確認予定日,フリー1,フリー2,フリー3,フリーテキスト,諸費用名1,"
     "諸費用額1,諸費用名2,諸費用額2,元付業者名,元付業者Tel,客付業者名,客付業者Tel,オーナー名,オーナーTel"},
    {{"0", "0", "0", "0", "0", "0", "0"},
     "物件コード,沿線番号,沿線表示番号,駅番号,駅表示番号,沿線番号2,沿線表示番号2,駅番号2,駅表示番号2,"
     "沿線番号3,沿線表示番号3,駅番号3,駅表示番号3,元付業者URL,客付業者URL,オーナーURL"},
    {{"0", "0", "0", "0", "0", "1", "0"}, "種別"},
    {{"1", "1", "-1", "1", "1", "1", "1"}, "消費税,和暦築年月,西暦築年月,地上階,駐車場,建物面積,建物構造"},
    {{"-1", "1", "-1", "-1", "1", "1", "1"},
     "管理費,修繕積立費,号室,駐車場月額,方向,バルコニ面積,管理組合,管理形態,管理会社,管理人状況"},
    {{"-1", "-1", "1", "-1", "1", "1", "1"}, "坪単価,建築条件"},
    {{"-1", "-1", "-1", "1", "1", "1", "1"}, "現状・予想,利回り,年間収入,備考"},
    {{"0", "0", "-1", "-1", "0", "0", "0"}, "間取番号"},
    {{"1", "1", "-1", "-1", "1", "1", "1"}, "部屋数,間取,間取詳細,間取予備"},
    {{"1", "-1", "-1", "1", "1", "1", "1"}, "地下階"},
    {{"-1", "1", "-1", "1", "1", "1", "1"}, "階建,棟総戸数"},
    {{"-1", "-1", "-1", "-1", "-1", "-1", "-1"},
     "元付業者No,客付業者No,特色コード,特選コード,物件情報更新,オーナーNo,画像有無コード,画像公開方式"},
    {{"1", "-1", "1", "1", "1", "1", "1"},
     "土地面積,私道面積,建ぺい率1,容積率1,地目,都市計画,借地期間年,借地期間月,借地料,接道状況,借地期限年,"
     "借地期限月,接道種別1,位置指定1,接道方向1,幅員1,接面1,接道種別2,位置指定2,接道方向2,幅員2,接面2"},
    {{"1", "-1", "1", "1", "1/0", "1/0", "1"}, "建ぺい率2,容積率2"},
    {{"1/0", "1/0", "1/0", "1/0", "1/0", "1/0", "1/0"},
     "沿線2,駅名2,バス2,徒歩2,車2,沿線3,駅名3,バス3,徒歩3,車3,自社,編集日,評価点,物件担当者,YoutubeID,"
     "ポータル公開,諸費用名3,諸費用額3,諸費用名4,諸費用額4,元付業者Fax,元付業者Email,元付業者携帯電話,"
     "客付業者Fax,客付業者Email,客付業者携帯電話,オーナーFax,オーナーEmail,オーナー携帯電話"},
    {{"1", "1", "1", "1", "1", "1/0", "1"}, "携帯Webコメント"},
    {{"1", "-1", "1", "1", "-1", "1/0", "1"}, "セットバック区分,セットバック面積,セットバック距離"},
    {{"1/0", "-1", "1/0", "1/0", "1/0", "1/0", "1/0"},
     "接道種別3,位置指定3,接道方向3,幅員3,接面3,接道種別4,位置指定4,接道方向4,幅員4,接面4"},
};

const GridVisibility::Table<7>& defaultTable() {
    // A function-local static, so the table is built once on the first call, and C++ makes that
    // first build happen only once even with concurrent callers.
    static const GridVisibility::Table<7> table = GridVisibility::Build(kDefaultRows);
    return table;
}

// The user list hides what only the shop's own staff see.
const std::set<std::string, std::less<>>& userLockedKeys() {
    // Built once, with a transparent comparator so lookups need no temporary string per call.
    static const std::set<std::string, std::less<>> keys = [] {
        const auto parts = vb::Split(
            "沿線番号,駅番号,沿線番号2,駅番号2,沿線番号3,駅番号3,沿線表示番号,駅表示番号,沿線表示番号2,駅表示番号2,"
            "沿線表示番号3,駅表示番号3,種別,間取番号,登録日,レインズ番号,確認日,手数料,手数料単位,担当者,取引態様,"
            "業者取引態様,メモ,広告可,公開オプション,区分,編集日,評価点,物件担当者,確認予定日,YoutubeID,ポータル公開,"
            "元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,元付業者携帯電話,客付業者名,客付業者Tel,"
            "客付業者Fax,客付業者Email,客付業者URL,客付業者携帯電話,オーナー名,オーナーTel,オーナーFax,オーナーEmail,"
            "オーナーURL,オーナー携帯電話",
            ",");
        return std::set<std::string, std::less<>>(parts.begin(), parts.end());
    }();
    return keys;
}

constexpr std::string_view kUserHiddenKeys[] = {"物件名", "物件名フリガナ", "号室", "住所2"};

// The number a text begins with, rounded half to even; 0 when it begins with none.
std::int32_t leadingWholeNumber(std::string_view text) { return vb::CLng(vb::Variant(vb::Val(text))); }

void debugElapsed(const std::string& what, cStopWatch& watch, const char* unit) {
    watch.Stoped();
    cLogger2::Instance().DebugOut(what + std::to_string(watch.ElapsedMilliseconds()) + unit);
}

// Packs the channels with red lowest: rgb(192, 192, 255) is 192 + 49152 + 16711680 = 16761024.
std::int32_t rgb(std::int32_t r, std::int32_t g, std::int32_t b) { return r + 256 * g + 65536 * b; }

}  // namespace

cGridManager::cGridManager() = default;
cGridManager::~cGridManager() = default;

cGridGroups& cGridManager::Groups() {
    if (!groups_) groups_ = std::make_shared<cGridGroups>();
    return *groups_;
}

std::shared_ptr<cGridGroup> cGridManager::group(const std::string& Key) { return Groups().Find(Key, 1); }

// An empty folder falls back to gridFileDirectory_.
std::string cGridManager::filePathOf(const std::string& folder, const std::string& Key) const {
    // A file in another letter case (or a link under such a name) is the layout's file: writing
    // beside it under the key's own case would leave a second file nothing reads.
    return fsys::ResolveUnder(folder.empty() ? gridFileDirectory_ : folder, Key, true);
}

std::string cGridManager::BuildKey(const std::string& symbol, std::int32_t Syubetu, const std::string& unique) {
    const cShlwPath path;
    // Example: unique "U", base "grid.ini", symbol "L" and Syubetu 3 give "Ugrid" + "L" + "3"
    // followed by the extension part of the base; a negative Syubetu adds no number.
    std::string key = (unique.empty() ? uniqueName_ : unique) + path.RemoveExtension(gridFileBase_) + symbol;
    if (Syubetu >= 0) key += std::to_string(Syubetu);
    key += path.FindExtension(gridFileBase_, true);
    // The last built key is kept in lastBuildKey_ as well as returned.
    lastBuildKey_ = key;
    return key;
}

std::string cGridManager::GetValidColumns(const std::string& Key, bool ClassAll) {
    return GetColumns(Key, ClassAll, false);
}

std::string cGridManager::GetColumns(const std::string& Key, bool ClassAll, bool IncludeHidden) {
    const auto g = group(Key);
    return g ? g->Columns().GetColumns(ClassAll, IncludeHidden) : std::string();
}

void cGridManager::IncludeHiddenSortColumns(const std::string& Key, bool ClassAll, const std::string& SortParts,
                                            const std::string& HelpParts) {
    if (SortParts.empty()) return;
    const auto g = group(Key);
    if (!g) return;
    cGridColumns& columns = g->Columns();
    // Clearing first drops the marks left by an earlier sort. With an empty SortParts the function
    // returns above, so the old marks stay.
    columns.ResetHidden();
    for (const std::string& list : {SortParts, HelpParts})
        for (const std::string& part : vb::Split(list, ",")) {
            if (part.empty()) continue;
            // Only a sort or help column that is off in the chosen view (value 0) is marked; a
            // locked column (-1) ends up unmarked. GetColumns with IncludeHidden and GridMaskCol
            // read this mark.
            if (const auto c = columns.Find(part, 1)) c->Hidden((ClassAll ? c->ValidAll() : c->Valid()) == 0);
        }
}

std::string cGridManager::CheckFixSortParts(const std::string& Key, std::int32_t, const std::string& SortParts) {
    if (SortParts.empty()) return SortParts;
    const auto g = group(Key);
    if (!g) return SortParts;
    std::vector<std::string> kept;
    for (const std::string& part : vb::Split(SortParts, ",")) {
        if (part.empty()) continue;
        const auto c = g->Columns().Find(part, 1);
        // Keeps a part only if its column exists and is not locked in the all-kinds view; empty
        // and unknown parts are dropped, so "価格,,X" with X unknown becomes "価格".
        if (c && c->ValidAll() >= 0) kept.push_back(part);
    }
    return vb::Join(kept, ",");
}

void cGridManager::applyDefaults(cGridColumns& columns, std::int32_t Syubetu, bool UserMode) {
    // A negative kind leaves the columns as they are, so a new group then has no columns and
    // Readfile's loop has none to read.
    if (Syubetu < 0) return;
    ApplySectionValues(kValid, columns, GetDefaultValidValues(Syubetu, false, UserMode));
    ApplySectionValues(kValidAll, columns, GetDefaultValidValues(Syubetu, true, UserMode));
}

void cGridManager::Readfile(const std::string& Key, const std::string& SectionBase, std::int32_t Syubetu, bool Force,
                            bool UserMode, const std::string& filePath) {
    cStopWatch watch;
    watch.StartNew();
    auto g = group(Key);
    const bool isNew = !g;
    if (isNew) g = Groups().Add(Key);
    cGridColumns& columns = g->Columns();
    // Without Force an existing group keeps its model values, and only the sort below runs.
    if (Force || isNew) {
        applyDefaults(columns, Syubetu, UserMode);
        g->Action(0);
        cPrivateProfile ini;
        ini.FileName(filePathOf(filePath, Key));
        // A file that is not there gives every key its default: it is looked for once, not per key.
        const bool present = fsys::FileExists(ini.FileName());
        // The profile object holds section, key and default as state, so each read sets all three
        // before GetInteger.
        const auto readInt = [&ini, present](const std::string& section, const std::string& key, std::int32_t def) {
            if (!present) return def;
            ini.SectionName(section);
            ini.keyName(key);
            ini.Default(vb::Variant(def));
            return ini.GetInteger();
        };
        g->FrozenCol(readInt(SectionBase, "FrozenCol", 0));
        g->RowHeight(readInt(SectionBase, "RowHeight", 255));
        g->ClassSync(readInt(SectionBase, "ClassSync", 0));
        std::int32_t unordered = 0;
        for (const auto& c : columns) {
            const std::string& key = c->Key();
            if (!alwaysShown(key)) {
                // A file may hide or show a column, never lock one or show a locked one.
                std::int32_t v = readInt(SectionBase + "-Valid", key, -2);
                if (v >= -1) {
                    if (c->Valid() >= 0) {
                        if (v != -1) c->Valid(v);
                    } else if (c->Valid() != -1) {
                        c->Valid(v);
                    }
                }
                v = readInt(SectionBase + "-ValidAll", key, -2);
                if (v >= -1) {
                    // ValidAll: -1 from the file turns a column at 0 or above into 0, and a column
                    // at -1 keeps -1. Otherwise the file's value is taken, so a default of 1 with
                    // a file value of 0 becomes 0.
                    if (c->ValidAll() >= 0 && v == -1)
                        c->ValidAll(0);
                    else if (!(c->ValidAll() == -1 && v >= 0))
                        c->ValidAll(v);
                }
            }
            const std::int32_t order = readInt(SectionBase + "-Order", key, 0);
            // Columns the file does not order get 256, 257 and so on in collection order. They
            // sort after ordered columns whose Order is below 256 and keep their relative order,
            // and RebuildOrder then renumbers all of them 1 to n.
            c->Order(order >= 1 ? order : 256 + unordered++);
            c->Align(readInt(SectionBase + "-Align", key, 9));
            c->Width(readInt(SectionBase + "-Width", key, 1005));
            c->Action(0);
        }
    }
    // Runs even when nothing was read, so callers always get a collection in display order.
    columns.RebuildOrder();
    debugElapsed("cGridManager.ReadFile:", watch, "ms");
}

void cGridManager::SaveFile(const std::string& Key, const std::string& SectionBase, std::int32_t,
                            const std::string& filePath, bool SaveValid, bool SaveOrder, bool SaveAlign,
                            bool SaveWidth) {
    cStopWatch watch;
    watch.StartNew();
    const auto g = group(Key);
    if (!g) return;
    cGridColumns& columns = g->Columns();
    // Renumbering before writing makes the saved -Order section hold 1 to n with no gaps.
    columns.RebuildOrder();
    cPrivateProfile ini;
    ini.FileName(filePathOf(filePath, Key));
    ini.SectionName(SectionBase);
    // The three grid-wide values are written whatever the Save flags say.
    for (const auto& [key, value] : {std::pair<const char*, std::int32_t>{"FrozenCol", g->FrozenCol()},
                                     {"RowHeight", g->RowHeight()},
                                     {"ClassSync", g->ClassSync()}}) {
        ini.keyName(key);
        ini.SetString(std::to_string(value));
    }
    const auto writeSection = [&](const std::string& suffix, Property property) {
        ini.SectionName(SectionBase + suffix);
        ini.SetSectionValues(BuildSectionLines(property, columns));
    };
    if (SaveValid) {
        writeSection("-Valid", kValid);
        writeSection("-ValidAll", kValidAll);
    }
    if (SaveOrder) writeSection("-Order", kOrder);
    if (SaveAlign) writeSection("-Align", kAlign);
    if (SaveWidth) writeSection("-Width", kWidth);
    debugElapsed("cGridManager.SaveFile:", watch, "ms");
}

void cGridManager::ResetFile(const std::string& Key, const std::string& SectionBase, std::int32_t Syubetu,
                             bool UserMode, bool NotSave) {
    cStopWatch watch;
    watch.StartNew();
    // Only ClassSync survives a reset. FrozenCol and RowHeight fall back to the group defaults 0
    // and 255, and columns come back from the defaults for Syubetu alone. Without an existing
    // group nothing happens except the timing log.
    if (const auto old = group(Key)) {
        const std::int32_t classSync = old->ClassSync();
        Groups().Remove(old->Key());
        const auto fresh = Groups().Add(Key);
        fresh->ClassSync(classSync);
        applyDefaults(fresh->Columns(), Syubetu, UserMode);
        // An empty folder makes SaveFile write into gridFileDirectory_, with every section.
        if (!NotSave) SaveFile(Key, SectionBase, Syubetu, std::string(), true, true, true, true);
    }
    debugElapsed("cGridManager.ResetFile:", watch, "");
}

void cGridManager::ApplySectionValues(Property property, cGridColumns& columns, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        // Keys outside the master list are ignored. A master key with no column yet gets a new one
        // with an empty name, appended at the end.
        if (!IsMasterColumn(key)) continue;
        auto c = columns.Find(key, 1);
        if (!c) c = columns.Add(key, "");
        // The value starts after the first "="; "Width=1005" gives 1005 and "Width=abc" gives 0.
        const std::int32_t v = leadingWholeNumber(std::string_view(line).substr(eq + 1));
        switch (property) {
        case kValid: c->Valid(v); break;
        case kValidAll: c->ValidAll(v); break;
        case kOrder: c->Order(v); break;
        case kAlign: c->Align(v); break;
        case kWidth: c->Width(v); break;
        }
    }
}

std::vector<std::string> cGridManager::BuildSectionLines(Property property, const cGridColumns& columns) const {
    std::vector<std::string> lines;
    for (const auto& c : columns) {
        std::int32_t v = 0;
        switch (property) {
        // Always-shown keys are written as 1 whatever the model holds.
        case kValid: v = alwaysShown(c->Key()) ? 1 : c->Valid(); break;
        case kValidAll: v = alwaysShown(c->Key()) ? 1 : c->ValidAll(); break;
        case kOrder: v = c->Order(); break;
        case kAlign: v = c->Align(); break;
        case kWidth: v = c->Width(); break;
        }
        lines.push_back(c->Key() + "=" + std::to_string(v));
    }
    return lines;
}

std::vector<std::string> cGridManager::GetDefaultValidValues(std::int32_t Syubetu, bool classAll, bool UserMode) const {
    std::vector<std::string> lines;
    if (!masterColumns_) return lines;
    // Kinds 0 to 5 pick their own cell; any other kind, negative ones included, uses the last
    // cell, index 6.
    const std::size_t kind = Syubetu >= 0 && Syubetu <= 5 ? static_cast<std::size_t>(Syubetu) : 6;
    const auto& table = defaultTable();
    for (const std::string& key : *masterColumns_) {
        const auto row = table.find(key);
        std::int32_t v = 0;
        // A master key missing from the table keeps 0.
        if (row != table.end()) v = classAll ? row->second[kind].validAll : row->second[kind].valid;
        if (UserMode) v = UserModeValid(key, v);
        lines.push_back(key + "=" + std::to_string(v));
    }
    return lines;
}

std::int32_t cGridManager::UserModeValid(const std::string& key, std::int32_t value) {
    // A locked key gives -1. A key in kUserHiddenKeys gives 0 unless its value is already
    // negative, so 1 becomes 0 and -1 stays -1. Any other key keeps its value.
    if (userLockedKeys().count(key)) return -1;
    for (std::string_view k : kUserHiddenKeys)
        if (key == k) return value < 0 ? value : 0;
    return value;
}

bool cGridManager::IsMasterColumn(const std::string& name) const {
    return masterColumns_ && masterColumns_->Exists(name);
}

void cGridManager::setMasterColumns(const std::vector<std::string>& names) {
    // Each call replaces the whole list, so columns already built from an earlier list are not
    // touched here.
    masterColumns_ = std::make_unique<vb::Collection<std::string>>();
    for (const std::string& name : names) masterColumns_->Add(name, name);
}

void cGridManager::SetMasterColumnsForRecordset(jet::Recordset& rswk) {
    std::vector<std::string> names;
    // Names are taken in the recordset's field order, which becomes the order of lines from
    // GetDefaultValidValues and so the order new columns are added.
    for (int i = 0; i < rswk.Fields().Count(); ++i) names.push_back(rswk.Fields(i).Name());
    setMasterColumns(names);
}

void cGridManager::SetMasterColumnsForString(const std::string& fieldlist) {
    setMasterColumns(vb::Split(fieldlist, ","));
}

void cGridManager::SetMasterColumnsForInner() { setMasterColumns(vb::Split(SetInnerMasterColumns(), ",")); }

std::string cGridManager::SetInnerMasterColumns() {
    return "物件分類,物件番号,物件コード,種別,種目,"
           "沿線番号,沿線表示番号,沿線,駅番号,駅表示番号,駅名,バス,徒歩,車,"
           "価格,消費税,管理費,修繕積立費,坪単価,"
           "現状・予想,利回り,年間収入,"
           "物件名,物件名フリガナ,号室,"
           "間取番号,部屋数,間取,間取詳細,"
           "地番,郵便番号,住所1,住所2,"
           "和暦築年月,西暦築年月,"
           "引渡時期,引渡年月,現況,"
           "地上階,地下階,階建,"
           "駐車場,駐車場月額,"
           "方向,建築条件,"
           "元付業者No,客付業者No,"
           "計測方法,土地面積,建物面積,私道面積,バルコニ面積,"
           "建ぺい率1,容積率1,用途地域1,建ぺい率2,容積率2,用途地域2,"
           "地目,建物構造,都市計画,国土法届出,土地権利,"
           "借地期間年,借地期間月,借地料,"
           "棟総戸数,管理組合,管理形態,管理会社,"
           "HP公開,広告可,登録日,レインズ番号,確認日,"
           "特色,特色コード,特選コード,"
           "小学校区,中学校区,"
           "取引態様,業者取引態様,担当者,手数料,手数料単位,メモ,"
           "バス停種別,バス停名,バス停手段,バス停時間,"
           "建築確認番号,"
           "沿線番号2,沿線表示番号2,沿線2,駅番号2,駅表示番号2,駅名2,バス2,徒歩2,車2,"
           "沿線番号3,沿線表示番号3,沿線3,駅番号3,駅表示番号3,駅名3,バス3,徒歩3,車3,"
           "特記事項,備考,Webコメント,物件情報更新,公開オプション,区分,"
           "接道状況,携帯Webコメント,借地期限年,借地期限月,管理人状況,オーナーNo,自社,"
           "編集日,評価点,物件担当者,地勢,最寄施設距離,小学校距離,中学校距離,確認予定日,"
           "間取予備,画像有無コード,画像公開方式,YoutubeID,ポータル公開,"
           "フリー1,フリー2,フリー3,フリーテキスト,"
           "セットバック区分,セットバック面積,セットバック距離,"
           "諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,"
           "元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,元付業者携帯電話,"
           "客付業者名,客付業者Tel,客付業者Fax,客付業者Email,客付業者URL,客付業者携帯電話,"
           "オーナー名,オーナーTel,オーナーFax,オーナーEmail,オーナーURL,オーナー携帯電話,"
           "接道種別1,位置指定1,接道方向1,幅員1,接面1,"
           "接道種別2,位置指定2,接道方向2,幅員2,接面2,"
           "接道種別3,位置指定3,接道方向3,幅員3,接面3,"
           "接道種別4,位置指定4,接道方向4,幅員4,接面4";
}

std::string cGridManager::GetMasterColumns() const {
    if (!masterColumns_) return std::string();
    std::vector<std::string> names(masterColumns_->begin(), masterColumns_->end());
    return vb::Join(names, ",");
}

// ---- live grid operations ----

void cGridManager::GridRefresh(const std::string& Key, IGridControl& VSFlexGrid, bool, bool Force, bool& NotRowHeader) {
    const auto g = group(Key);
    if (!g) return;
    cGridColumns& columns = g->Columns();
    columns.RebuildOrder();
    VSFlexGrid.RowHeightMin(255);
    VSFlexGrid.RowHeight(-1, g->RowHeight());
    VSFlexGrid.RowHeight(0, VSFlexGrid.RowHeightMin());
    // Without Force only the row heights are applied; positions, widths, alignment and frozen
    // columns stay as the control has them.
    if (!Force) return;
    if (!NotRowHeader) VSFlexGrid.colwidth(0, 300);
    // A stored frozen count is applied only when it is below the control's column count; otherwise
    // the control keeps its current value.
    if (g->FrozenCol() < VSFlexGrid.cols()) VSFlexGrid.FrozenCols(g->FrozenCol());
    // Position 0 is left to the row header, so model columns are placed from 1 on, and a column
    // the control does not have uses up no position.
    std::int32_t position = 1;
    for (const auto& c : columns) {
        std::int32_t i = VSFlexGrid.ColIndex(c->Key());
        if (i == -1) continue;
        VSFlexGrid.ColPosition(i, position);
        // Moving a column can shift indexes, so the index is looked up again before alignment and
        // width are set.
        i = VSFlexGrid.ColIndex(c->Key());
        if (VSFlexGrid.Rows() >= 1) {
            VSFlexGrid.FixedAlignment(i, c->Align());
            VSFlexGrid.ColAlignment(i, c->Align());
        }
        VSFlexGrid.colwidth(i, c->Width());
        ++position;
    }
}

void cGridManager::GridResize(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Row, std::int32_t) {
    cStopWatch watch;
    watch.StartNew();
    GridResizeRow(Key, VSFlexGrid, Row);
    GridResizeCols(Key, VSFlexGrid);
    debugElapsed("cGridManager.GridResize:", watch, "ms");
}

void cGridManager::GridResizeRow(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Row) {
    const auto g = group(Key);
    if (!g || Row < 0) return;
    g->RowHeight(VSFlexGrid.RowHeight(Row));
    // The height of the given row is copied to every row from 1 on; row 0 keeps its own height.
    for (std::int32_t r = 1; r < VSFlexGrid.Rows(); ++r) VSFlexGrid.RowHeight(r, g->RowHeight());
}

void cGridManager::GridResizeCols(const std::string& Key, IGridControl& VSFlexGrid) {
    const auto g = group(Key);
    if (!g) return;
    // Starts at 1 to skip the row header; control columns whose key is not in the model are
    // ignored.
    for (std::int32_t c = 1; c < VSFlexGrid.cols(); ++c)
        if (const auto column = g->Columns().Find(VSFlexGrid.ColKey(c), 1)) column->Width(VSFlexGrid.colwidth(c));
}

void cGridManager::GridResizeCol(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Col) {
    const auto g = group(Key);
    if (!g || Col < 0) return;
    if (const auto column = g->Columns().Find(VSFlexGrid.ColKey(Col), 1)) column->Width(VSFlexGrid.colwidth(Col));
}

void cGridManager::GridFrozenCol(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t ColOffset) {
    // Stores the control's count minus the offset: 3 frozen with offset 1 stores 2. GridRefresh
    // later gives that stored value to the control as it is.
    if (const auto g = group(Key)) g->FrozenCol(VSFlexGrid.FrozenCols() - ColOffset);
}

void cGridManager::GridColAlign(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Col,
                                std::int32_t Alignment) {
    const auto g = group(Key);
    if (!g) return;
    VSFlexGrid.FixedAlignment(Col, Alignment);
    VSFlexGrid.ColAlignment(Col, Alignment);
    if (const auto column = g->Columns().Find(VSFlexGrid.ColKey(Col), 1)) column->Align(Alignment);
}

void cGridManager::GridMoveCol(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Position, bool SelectCol) {
    const auto g = group(Key);
    if (!g) return;
    const std::string moved = VSFlexGrid.ColKey(Position);
    // The control has already moved the column to Position. At position 1, or with SelectCol, it
    // is placed before its right neighbour, otherwise after its left one: Position 4 without
    // SelectCol puts it after the column at 3.
    const bool before = Position == 1 || SelectCol;
    const std::string target = VSFlexGrid.ColKey(before ? Position + 1 : Position - 1);
    g->Columns().ChangeOrder(moved, target, before);
}

std::string cGridManager::GridRenameCol(const std::string& ColKey, std::int32_t Syubetu) const {
    if (ColKey == "沿線") return captions_.line;
    if (ColKey == "駅名") return captions_.station;
    // Kind 1 renames this caption and the building-area caption below; other kinds keep the key.
    if (ColKey == "地上階") return Syubetu == 1 ? "所在階" : ColKey;
    if (ColKey == "建物面積") return Syubetu == 1 ? "専有面積" : ColKey;
    if (ColKey == "フリー1") return captions_.free1;
    if (ColKey == "フリー2") return captions_.free2;
    if (ColKey == "フリー3") return captions_.free3;
    return ColKey;
}

void cGridManager::GridMaskCol(const std::string& Key, IGridControl& VSFlexGrid, std::int32_t Syubetu, bool,
                               bool ConvFlagValue) {
    for (const std::string& key : vb::Split("沿線,駅名,地上階,建物面積,フリー1,フリー2,フリー3", ",")) {
        const std::int32_t i = VSFlexGrid.ColIndex(key);
        // Only the header cell in row 0 is changed; the column keys stay, so lookups by key keep
        // working.
        if (i != -1) VSFlexGrid.Cell(0, 0, i, GridRenameCol(key, Syubetu));
    }
    if (const auto g = group(Key)) {
        // All columns are shown first so marks cleared since the last call are undone, then each
        // Hidden column is hidden again.
        VSFlexGrid.ColHidden(-1, false);
        for (const auto& c : g->Columns()) {
            if (!c->Hidden()) continue;
            const std::int32_t i = VSFlexGrid.ColIndex(c->Key());
            if (i != -1) VSFlexGrid.ColHidden(i, true);
        }
    }
    for (const std::string& key :
         vb::Split("管理費,修繕積立費,駐車場月額,借地料,諸費用額1,諸費用額2,諸費用額3,諸費用額4", ",")) {
        const std::int32_t i = VSFlexGrid.ColIndex(key);
        if (i != -1) VSFlexGrid.ColFormat(i, "Currency");
    }
    if (ConvFlagValue) {
        std::int32_t i = VSFlexGrid.ColIndex("種別");
        // Without the kind names the list would offer numbers without text: it is left as it is.
        if (i != -1 && captions_.kindNames.size() >= 5) {
            std::string list;
            for (std::size_t k = 0; k < 5; ++k)
                list += (k ? "|#" : "#") + std::to_string(k) + ";" + captions_.kindNames[k];
            VSFlexGrid.ColComboList(i, list);
        }
        i = VSFlexGrid.ColIndex("物件分類");
        if (i != -1) VSFlexGrid.ColComboList(i, "#0;通常|#1;商談中|#2;成約|#3;売止め");
        i = VSFlexGrid.ColIndex("公開オプション");
        if (i != -1) VSFlexGrid.ColComboList(i, "#0;一般|#1;メール|#2;会員|#3;ラフ");
    }
    switch (Syubetu) {
    case 0: VSFlexGrid.BackColorAlternate(rgb(192, 192, 255)); break;
    case 1: VSFlexGrid.BackColorAlternate(rgb(224, 224, 224)); break;
    case 2: VSFlexGrid.BackColorAlternate(rgb(255, 192, 192)); break;
    case 3: VSFlexGrid.BackColorAlternate(rgb(255, 192, 255)); break;
    case 4: VSFlexGrid.BackColorAlternate(rgb(192, 255, 255)); break;
    // Kinds other than 0 to 4 leave the control's alternate colour as it was.
    default: break;
    }
}

void cGridManager::StoreCursorPos(IGridControl& VSFlexGrid, const std::string& ColKey, std::int32_t number,
                                  std::int16_t SearchMode) {
    if (ColKey.empty()) return;
    const std::int32_t r = VSFlexGrid.Row();
    const std::int32_t c = VSFlexGrid.ColIndex(ColKey);
    cursor_.leftCol = VSFlexGrid.LeftCol();
    // Mode 0 remembers the current row and view, plus the number read from the ColKey cell when
    // there are data rows. Mode 1 moves to the first row with the given number, and other modes
    // keep the view with the given number.
    if (SearchMode == 0) {
        cursor_.topRow = VSFlexGrid.TopRow();
        cursor_.row = r;
        if (VSFlexGrid.Rows() > 1 && c >= 0) cursor_.number = leadingWholeNumber(VSFlexGrid.Cell(0, r, c));
    } else if (SearchMode == 1) {
        cursor_.topRow = 1;
        cursor_.row = 1;
        cursor_.number = number;
    } else {
        cursor_.topRow = VSFlexGrid.TopRow();
        cursor_.row = r;
        cursor_.number = number;
    }
}

void cGridManager::RestoreCursorPos(IGridControl& VSFlexGrid, const std::string& ColKey, std::int16_t SearchMode) {
    if (ColKey.empty()) return;
    const std::int32_t c = VSFlexGrid.ColIndex(ColKey);
    VSFlexGrid.LeftCol(cursor_.leftCol);
    VSFlexGrid.TopRow(cursor_.topRow);
    const std::int32_t lastCol = VSFlexGrid.cols() - 1;
    if (SearchMode == 0) {
        if (VSFlexGrid.Rows() > 1) {
            // The saved row is capped at the last row: row 10 in a grid with 6 rows (last index 5)
            // becomes 5. Row 0 is never selected.
            const std::int32_t row = cursor_.row >= VSFlexGrid.Rows() - 1 ? VSFlexGrid.Rows() - 1 : cursor_.row;
            if (row > 0) VSFlexGrid.Select(row, 0, row, lastCol);
            VSFlexGrid.TopRow(cursor_.topRow);
        }
        return;
    }
    std::int32_t f = 0;
    if (cursor_.number > 0) {
        // Only positive numbers are searched, in column c from row 0. Mode 1 also scrolls the
        // found row to the top.
        f = VSFlexGrid.FindRow(std::to_string(cursor_.number), 0, c);
        if (f > 0) {
            VSFlexGrid.Select(f, 0, f, lastCol);
            if (SearchMode == 1) VSFlexGrid.TopRow(f);
        }
    }
    // When no row was found and data rows exist, the first data row is selected instead.
    if (f == 0 && VSFlexGrid.Rows() - 1 != 0) VSFlexGrid.Select(1, 0, 1, lastCol);
}
