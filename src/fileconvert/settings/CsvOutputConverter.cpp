// CSV output setting files: their [Fields] name exported columns by position in a list of
// database fields, and the lists differ between the old and the new database design. Every
// position is carried over through the field's name; columns whose field is gone are dropped and
// the count follows.
#include <array>
#include <optional>
#include <algorithm>
#include <string>
#include <vector>

#include "dbconvert/masters/cSQLUtilities.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "platform/fs/FileSystem.h"
#include "platform/jet/Database.h"
#include "platform/jet/Field.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"
#include "support/cGroupItem.h"
#include "support/cLogger2.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

namespace {

using FieldList = std::vector<std::string>;  // field names by position
// The number of setting-file kinds, .set and .set1 to .set4; it sizes the cached field lists, and
// every kind used as an index must lie in 0 to 4.
constexpr int KindCount = 5;

// Kind 0 of the old design: old files number property columns by their position in this query's
// result, B_物件.* first and then the joined columns in SELECT order. Only the field names of the
// result are read.
const char* const OldPropertyQuery =
    "SELECT B_物件.*,Q_諸費用1.諸費用名1, Q_諸費用1.諸費用額1,Q_諸費用2.諸費用名2, Q_諸費用2.諸費用額2,Q_諸費用3.諸費用名3, "
    "Q_諸費用3.諸費用額3,Q_諸費用4.諸費用名4, Q_諸費用4.諸費用額4,Q_元付業者.元付業者名, Q_元付業者.元付業者Tel, "
    "Q_元付業者.元付業者Fax, Q_元付業者.元付業者Email, Q_元付業者.元付業者URL, Q_元付業者.元付業者携帯電話,Q_客付業者.客付業者名, "
    "Q_客付業者.客付業者Tel, Q_客付業者.客付業者Fax, Q_客付業者.客付業者Email, Q_客付業者.客付業者URL, "
    "Q_客付業者.客付業者携帯電話,Q_オーナー.オーナー名, Q_オーナー.オーナーTel, Q_オーナー.オーナーFax, Q_オーナー.オーナーEmail, "
    "Q_オーナー.オーナーURL, Q_オーナー.オーナー携帯電話,Q_接道1.接道種別1, Q_接道1.位置指定1, Q_接道1.接道方向1, Q_接道1.幅員1, "
    "Q_接道1.接面1,Q_接道2.接道種別2, Q_接道2.位置指定2, Q_接道2.接道方向2, Q_接道2.幅員2, Q_接道2.接面2,Q_接道3.接道種別3, "
    "Q_接道3.位置指定3, Q_接道3.接道方向3, Q_接道3.幅員3, Q_接道3.接面3,Q_接道4.接道種別4, Q_接道4.位置指定4, Q_接道4.接道方向4, "
    "Q_接道4.幅員4, Q_接道4.接面4 FROM((((((((((B_物件 INNER JOIN Q_諸費用1 ON B_物件.物件番号 = Q_諸費用1.諸費用物件番号1) "
    "INNER JOIN Q_諸費用2 ON B_物件.物件番号 = Q_諸費用2.諸費用物件番号2) INNER JOIN Q_諸費用3 ON B_物件.物件番号 = "
    "Q_諸費用3.諸費用物件番号3) INNER JOIN Q_諸費用4 ON B_物件.物件番号 = Q_諸費用4.諸費用物件番号4) INNER JOIN Q_接道1 ON "
    "B_物件.物件番号 = Q_接道1.接道物件番号1) INNER JOIN Q_接道2 ON B_物件.物件番号 = Q_接道2.接道物件番号2) INNER JOIN "
    "Q_接道3 ON B_物件.物件番号 = Q_接道3.接道物件番号3) INNER JOIN Q_接道4 ON B_物件.物件番号 = Q_接道4.接道物件番号4) LEFT "
    "JOIN Q_元付業者 ON B_物件.元付業者No = Q_元付業者.元付業者番号) LEFT JOIN Q_客付業者 ON B_物件.客付業者No = "
    "Q_客付業者.客付業者番号) LEFT JOIN Q_オーナー ON B_物件.オーナーNo = Q_オーナー.オーナー番号";

// Kind 3 of the old design: the agent master's columns followed by the four per-class counts 通常,
// 商談中, 成約 and 売止め, in that order.
const char* const OldAgentQuery =
    "SELECT 業者マスタ.*, B_通常.通常, B_商談中.商談中, B_成約.成約, B_売止め.売止め FROM (((業者マスタ LEFT JOIN [SELECT "
    "B_物件.元付業者No, Count(B_物件.元付業者No) AS 商談中 FROM B_物件 WHERE B_物件.物件分類 = 1 GROUP BY B_物件.元付業者No]. "
    "AS B_商談中 ON 業者マスタ.業者No = B_商談中.元付業者No) LEFT JOIN [SELECT B_物件.元付業者No, Count(B_物件.元付業者No) AS "
    "成約 FROM B_物件 WHERE B_物件.物件分類 = 2 GROUP BY B_物件.元付業者No]. AS B_成約 ON 業者マスタ.業者No = B_成約.元付業者No) "
    "LEFT JOIN [SELECT B_物件.元付業者No, Count(B_物件.元付業者No) AS 売止め FROM B_物件 WHERE B_物件.物件分類 = 3 GROUP BY "
    "B_物件.元付業者No]. AS B_売止め ON 業者マスタ.業者No = B_売止め.元付業者No) LEFT JOIN [SELECT B_物件.元付業者No, "
    "Count(B_物件.元付業者No) AS 通常 FROM B_物件 WHERE 物件分類 = 0 GROUP BY B_物件.元付業者No ]. AS B_通常 ON 業者マスタ.業者No "
    "= B_通常.元付業者No WHERE (業者種別 = 1 Or 業者種別 = 3)";

// Fields the old property list numbered after all others; the new list has them in the middle.
const char* const MovedFields = "確認予定日,地勢,最寄施設距離,小学校距離,中学校距離,間取予備";

// Builds the new kind-0 query. The order of names in its SELECT list fixes the new positions that
// RemapCsvFields writes, so moving a part renumbers the columns of every converted file. WHERE
// 物件番号=0 limits rows, since only the field names are read.
std::string NewPropertySelect() {
    // Parts are joined with nothing between them, so each part that continues the field list ends
    // in a comma, and the FROM part starts with a space. The ten opening brackets match the ten ")
    // LEFT JOIN" parts.
    cFastAddStringEx text;
    for (const char* part : {
             "SELECT 物件分類,物件番号,物件コード,種別,種目,",
             "沿線番号,沿線表示番号,沿線,駅番号,駅表示番号,駅名,バス,徒歩,車,",
             "価格,消費税,管理費,修繕積立費,坪単価,",
             "現状・予想,利回り,年間収入,",
             "物件名,物件名フリガナ,号室,",
             "間取番号,部屋数,間取,間取詳細,",
             "地番,郵便番号,住所1,住所2,",
             "和暦築年月,西暦築年月,",
             "引渡時期,引渡年月,現況,",
             "地上階,地下階,階建,",
             "駐車場,駐車場月額,",
             "方向,建築条件,",
             "元付業者No,客付業者No,",
             "計測方法,土地面積,建物面積,私道面積,バルコニ面積,",
             "建ぺい率1,容積率1,用途地域1,建ぺい率2,容積率2,用途地域2,",
             "地目,建物構造,都市計画,国土法届出,土地権利,",
             "借地期間年,借地期間月,借地料,",
             "棟総戸数,管理組合,管理形態,管理会社,",
             "HP公開,広告可,登録日,レインズ番号,確認日,",
             "特色,特色コード,特選コード,",
             "小学校区,中学校区,",
             "取引態様,業者取引態様,担当者,手数料,手数料単位,メモ,",
             "バス停種別,バス停名,バス停手段,バス停時間,",
             "建築確認番号,",
             "沿線番号2,沿線表示番号2,沿線2,駅番号2,駅表示番号2,駅名2,バス2,徒歩2,車2,",
             "沿線番号3,沿線表示番号3,沿線3,駅番号3,駅表示番号3,駅名3,バス3,徒歩3,車3,",
             "特記事項,備考,Webコメント,物件情報更新,公開オプション,区分,",
             "接道状況,携帯Webコメント,借地期限年,借地期限月,管理人状況,オーナーNo,自社,",
             "編集日,評価点,物件担当者,",
             "Q_取扱物件諸費用1.諸費用名1,Q_取扱物件諸費用1.諸費用額1,",
             "Q_取扱物件諸費用2.諸費用名2,Q_取扱物件諸費用2.諸費用額2,",
             "Q_取扱物件諸費用3.諸費用名3,Q_取扱物件諸費用3.諸費用額3,",
             "Q_取扱物件諸費用4.諸費用名4,Q_取扱物件諸費用4.諸費用額4,",
             "Q_元付業者.元付業者名,Q_元付業者.元付業者Tel,Q_元付業者.元付業者Fax,Q_元付業者.元付業者Email,Q_元付業者.元付業者URL,"
             "Q_元付業者.元付業者携帯電話,",
             "Q_客付業者.客付業者名,Q_客付業者.客付業者Tel,Q_客付業者.客付業者Fax,Q_客付業者.客付業者Email,Q_客付業者.客付業者URL,"
             "Q_客付業者.客付業者携帯電話,",
             "Q_オーナー.オーナー名,Q_オーナー.オーナーTel,Q_オーナー.オーナーFax,Q_オーナー.オーナーEmail,Q_オーナー.オーナーURL,"
             "Q_オーナー.オーナー携帯電話,",
             "Q_取扱物件接道1.接道種別1,Q_取扱物件接道1.位置指定1,Q_取扱物件接道1.接道方向1,Q_取扱物件接道1.幅員1,Q_取扱物件接道1.接面1,",
             "Q_取扱物件接道2.接道種別2,Q_取扱物件接道2.位置指定2,Q_取扱物件接道2.接道方向2,Q_取扱物件接道2.幅員2,Q_取扱物件接道2.接面2,",
             "Q_取扱物件接道3.接道種別3,Q_取扱物件接道3.位置指定3,Q_取扱物件接道3.接道方向3,Q_取扱物件接道3.幅員3,Q_取扱物件接道3.接面3,",
             "Q_取扱物件接道4.接道種別4,Q_取扱物件接道4.位置指定4,Q_取扱物件接道4.接道方向4,Q_取扱物件接道4.幅員4,Q_取扱物件接道4.接面4,",
             "確認予定日,地勢,最寄施設距離,小学校距離,中学校距離,",
             "間取予備,セットバック区分,セットバック面積,セットバック距離,",
             "ポータル公開,画像有無コード,画像公開方式,YoutubeID,",
             "フリー1,フリー2,フリー3,フリーテキスト",
             " FROM((((((((((",
             "B_取扱物件 LEFT JOIN Q_取扱物件諸費用1 ON B_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1",
             ") LEFT JOIN Q_取扱物件諸費用2 ON B_取扱物件.物件番号=Q_取扱物件諸費用2.諸費用物件番号2",
             ") LEFT JOIN Q_取扱物件諸費用3 ON B_取扱物件.物件番号=Q_取扱物件諸費用3.諸費用物件番号3",
             ") LEFT JOIN Q_取扱物件諸費用4 ON B_取扱物件.物件番号=Q_取扱物件諸費用4.諸費用物件番号4",
             ") LEFT JOIN Q_取扱物件接道1 ON B_取扱物件.物件番号=Q_取扱物件接道1.接道物件番号1",
             ") LEFT JOIN Q_取扱物件接道2 ON B_取扱物件.物件番号=Q_取扱物件接道2.接道物件番号2",
             ") LEFT JOIN Q_取扱物件接道3 ON B_取扱物件.物件番号=Q_取扱物件接道3.接道物件番号3",
             ") LEFT JOIN Q_取扱物件接道4 ON B_取扱物件.物件番号=Q_取扱物件接道4.接道物件番号4",
             ") LEFT JOIN Q_元付業者 ON B_取扱物件.元付業者No=Q_元付業者.元付業者番号",
             ") LEFT JOIN Q_客付業者 ON B_取扱物件.客付業者No=Q_客付業者.客付業者番号",
             ") LEFT JOIN Q_オーナー ON B_取扱物件.オーナーNo=Q_オーナー.オーナー番号",
             " WHERE 物件番号=0",
         })
        text.Append(part);
    return text.Text();
}

// Answers the result's field names in column order. A missing database raises error 91 before any
// query runs. The recordset is closed once the names are read.
FieldList FieldsOf(jet::Database* db, const std::string& query) {
    if (!db) vb::Raise(91, "cB13FileConvertCore", "オブジェクト変数が設定されていません。(データベース)");
    FieldList names;
    auto rs = db->OpenRecordset(query);
    for (const jet::Field& field : rs->Fields()) names.push_back(field.Name());
    rs->Close();
    return names;
}

// The field lists of one conversion, made on first need for each kind.
class CsvFieldLists {
public:
    // Nothing is read here; each list is queried on its first request.
    CsvFieldLists(jet::Database* oldDb, jet::Database* newDb) : oldDb_(oldDb), newDb_(newDb) {}

    // Answers the old list of a kind, querying it only once. For kind 0 the moved fields are taken
    // out wherever they stand and all six are appended in MovedFields order. Example: in a
    // 100-name list holding all six, 確認予定日 ends at position 94 and 間取予備 at 99.
    const FieldList& Old(int kind) {
        auto& list = old_[kind];
        if (list) return *list;
        // Indexed by kind. Kind 4 reads the agent master under its old conditions. The WHERE
        // clauses only limit rows, because only the names are used.
        static const char* const queries[] = {OldPropertyQuery, "SELECT * FROM 顧客マスタ WHERE 顧客番号=0",
                                              "SELECT * FROM 送信済みリスト WHERE 顧客番号=0 AND 物件番号=0", OldAgentQuery,
                                              "SELECT * FROM 業者マスタ WHERE 業者No>0 AND 業者種別>=2"};
        list = FieldsOf(oldDb_, queries[kind]);
        if (kind == 0) {
            const auto moved = vb::Split(MovedFields, ",");
            std::erase_if(*list, [&](const std::string& name) {
                return std::find(moved.begin(), moved.end(), name) != moved.end();
            });
            list->insert(list->end(), moved.begin(), moved.end());
        }
        return *list;
    }

    // Answers the new list of a kind, cached like Old. Kinds 0 and 3 are built from their own
    // queries, so the null entries of the table are never read.
    const FieldList& New(int kind) {
        auto& list = new_[kind];
        if (list) return *list;
        static const char* const queries[] = {nullptr, "SELECT * FROM 顧客マスタ WHERE 顧客番号=0",
                                              "SELECT * FROM 送信済みリスト WHERE 顧客番号=0 AND 物件番号=0", nullptr,
                                              "SELECT * FROM 業者マスタ WHERE 業者No=0"};
        if (kind == 0)
            list = FieldsOf(newDb_, NewPropertySelect());
        else if (kind == 3)
            list = FieldsOf(newDb_, cSQLUtilities().GetQueryCollection("lst-moto") + " WHERE 業者No=0");
        else
            list = FieldsOf(newDb_, queries[kind]);
        return *list;
    }

private:
    jet::Database* oldDb_;
    jet::Database* newDb_;
    // An empty optional means not yet read. A list that was read but holds no names is kept and is
    // not queried again.
    std::array<std::optional<FieldList>, KindCount> old_;
    std::array<std::optional<FieldList>, KindCount> new_;
};

// The kind of a setting file by its extension, case ignored: .set 0, .set1 to .set4 1 to 4.
std::optional<int> KindOf(const std::string& path) {
    // Example: "b_list.SET3" gives ".set3" and so kind 3. ".set5" and ".set12" match no kind, even
    // though the converter's file pattern admits them.
    const std::string extension = vb::LCase(FindExtension(StripPath(path), true));
    for (int kind = 0; kind < KindCount; ++kind)
        if (extension == (kind == 0 ? std::string(".set") : ".set" + std::to_string(kind))) return kind;
    return std::nullopt;
}

// Rewrites [Fields] so that its numbered entries name new-list positions, numbered from 1
// without gaps; "All" stays. Answers the last number given.
std::int16_t RemapCsvFields(cGroupItem& fields, std::int16_t oldCount, int kind, CsvFieldLists& lists) {
    // Entries are taken in file order. A non-negative value is treated as an old position: it is
    // looked up by index in the old list, then the field's name is looked up in the new list. An
    // entry whose position or name cannot be found is dropped without using a number. Example:
    // Count 3 with 1Field=5, 2Field=900 (beyond the old list) and 3Field=7 gives 1Field and
    // 2Field, and 2 is returned.
    cLogger2& log = cLogger2::Instance();
    const std::string kindText = std::to_string(kind);
    std::vector<std::pair<std::string, std::string>> kept;
    // A key already kept, compared without letter case, is ignored, so the first of any duplicates
    // wins.
    const auto add = [&](std::string key, std::string value) {
        for (const auto& [k, v] : kept)
            if (vb::StrComp(k, key, vb::vbTextCompare) == 0) return;
        log.DebugOut("仮グループに登録:" + key);
        kept.emplace_back(std::move(key), std::move(value));
    };
    // next is the number the next kept entry receives, and last is the number given most recently;
    // if nothing is kept, 0 is returned.
    std::int16_t next = 1, last = 0;
    for (const auto& entry : *fields.cSubItems()) {
        const std::string value = entry->Value().text();
        if (entry->Key() == "All") {
            add("All", value);
            continue;
        }
        // Compared against next, the number of kept entries. When the file had no Count, oldCount
        // is 0 and every numbered entry is dropped, leaving only "All".
        if (next > oldCount) continue;
        if (vb::Val(value) >= 0) {
            // The lists are fetched only here, so a file with no non-negative entry never opens
            // either database.
            const FieldList& old = lists.Old(kind);
            const std::string wanted = vb::Trim(value);
            std::string name;
            // The position must be written as the plain decimal index. It is trimmed first, so "
            // 5" matches position 5, but "05" matches nothing and the entry is dropped.
            for (std::size_t k = 0; k < old.size() && name.empty(); ++k)
                if (std::to_string(k) == wanted) name = old[k];
            if (name.empty()) continue;
            log.DebugOut("旧(" + kindText + "):" + name + "(" + value + ")");
            const FieldList& now = lists.New(kind);
            std::optional<std::size_t> position;
            // New positions count from 0, and names match when trimmed and compared without letter
            // case.
            for (std::size_t k = 0; k < now.size() && !position; ++k)
                if (vb::StrComp(vb::Trim(now[k]), vb::Trim(name), vb::vbTextCompare) == 0) position = k;
            if (!position) continue;
            log.DebugOut("新(" + kindText + "):" + name + "(" + std::to_string(*position) + ")");
            add(std::to_string(next) + "Field", std::to_string(*position));
        } else {
            log.DebugOut("空フィールド");
            add(std::to_string(next) + "Field", value);
        }
        last = next++;
    }
    // The section is refilled from kept in order, so the entries come out numbered without gaps.
    fields.cSubItems()->Clear();
    for (const auto& [key, value] : kept) {
        if (fields.cSubItems()->FindItem(0, key, 1)) continue;
        fields.cSubItems()->Add(key, "")->Value(value);
        log.DebugOut("元のグループに再セット:" + key);
    }
    return last;
}

// Trailing slashes of the folder are dropped. The path must continue past the folder with a '/'
// and at least one more character, and the folder part is compared without letter case. Example:
// folder "C:/Prog/" accepts "c:/prog/a.set" but rejects "C:/Program/a.set" and "C:/Prog/" itself.
bool IsBelow(const std::string& path, const std::string& folder) {
    std::string root = folder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    return !root.empty() && path.size() > root.size() + 1 && path[root.size()] == '/' &&
           vb::StrComp(path.substr(0, root.size()), root, vb::vbTextCompare) == 0;
}

}  // namespace

// An empty path lets the converter search by its pattern; a non-empty path converts only that
// file. One CsvFieldLists serves every file of a call, so each list is queried at most once per
// run.
bool cB13FileConvertCore::DoCsvOutput(const std::string& path) {
    cLogger2& log = cLogger2::Instance();
    CsvFieldLists lists(OldDb(), NewDb());
    // Matches file names that begin with b_ and end in .set followed by any number of digits.
    SettingsConverter converter{"DoCsvOutput", "コンバート中 → CSV出力設定ファイル", R"(/(b_.*?\.set\d{0,})$)", {}, {}, false, {}};
    if (!path.empty()) {
        converter.givenFiles = [&]() -> std::shared_ptr<cFileSelection> {
            // Each early return answers no selection: for a missing file, for a file inside the
            // old application folder (which has its own run), or for a file outside the program
            // folder.
            if (!fsys::FileExists(path)) return nullptr;
            if (Utilities().RegexTest(path, cFileUtilities::EscapeRegex(OldApplicationPath()) + "/.*$")) {
                log.DebugOut("旧Ver.フォルダは別途処理します。");
                return nullptr;
            }
            // A value of an old settings file may point anywhere: only a setting file of the
            // program folder is changed in place.
            const bool climbs = ("/" + path + "/").find("/../") != std::string::npos;
            // Wrapping the path in slashes lets a leading or trailing ".." count as well; for
            // example "a/.." becomes "/a/../".
            if (climbs || !IsBelow(path, ProgramFolder())) {
                log.WarnOut(Tag("DoCsvOutput") + " プログラムフォルダの外にあるため、変換しませんでした：" + path);
                return nullptr;
            }
            auto files = std::make_shared<cFileSelection>();
            files->Add(path, "");
            return files;
        };
    }
    converter.beforeFile = [&](SettingsFile& file) {
        // Returning false passes the file over with a warning; KindOf is the only test of the
        // extension here.
        if (!KindOf(file.source)) {
            log.WarnOut(Tag("DoCsvOutput") + " 種類の分からないCSV出力設定ファイルのため、変換しませんでした：" + file.source);
            return false;
        }
        // A file converted already is passed over by the frame; its backup, if any, holds the
        // original.
        if (file.source != file.destination || Utilities().IsConverted(file.source)) return true;
        // The original is kept once, beside the file; a rerun never replaces it.
        const std::string backup = FindPathName(file.source, true) + Utilities().VersionMark() + "_" + StripPath(file.source);
        if (!fsys::FileExists(backup)) {
            CopyFileKeepStamp(file.source, backup, false);
            log.InfoOut(file.source + " を " + backup + " にバックアップしました。");
        }
        return true;
    };
    // SetCount is merged first so that oldCount is known before [Fields] is renumbered.
    converter.convert = [&](SettingsFile& file) {
        // Relies on beforeFile having turned away files with no kind.
        const int kind = *KindOf(file.source);
        cFileUtilities& u = Utilities();
        std::int16_t oldCount = 0;
        MergeEdited(file, "SetCount", [&](cGroupItem& setCount) {
            // Without a Count key, oldCount stays 0.
            if (u.KeyExists(setCount, "Count")) oldCount = vb::CInt(u.GetOrAddKey(setCount, "Count")->Value());
        });
        MergeEdited(file, "Fields", [&](cGroupItem& fields) {
            const std::int16_t newCount = RemapCsvFields(fields, oldCount, kind, lists);
            // Count is written only when it changed; for example, 3 kept columns out of 4 write
            // Count=3 into the destination.
            if (newCount != oldCount) u.WriteIniString(file.destination, "SetCount", "Count", std::to_string(newCount));
        });
        // These sections are carried over without change.
        MergeSections(file, {"Type", "Option", "Format", "Edition"});
    };
    return ConvertSettings(converter);
}
