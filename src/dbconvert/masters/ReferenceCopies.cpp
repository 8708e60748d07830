// The reference masters, the dynamic-page tables and the recommendation list: whole-table copies
// from the old into the new main database, the order of the rows kept as the source query gives it.
#include <limits>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/VbError.h"
#include "support/cLogger2.h"

bool cB13DbConvertCore::RunTableCopy(const TableCopy& copy) {
    return Convert(copy.member, copy.caption, [&] { return CopyGeneric(copy.table, {copy.orderBy, copy.autoNumber}); });
}

bool cB13DbConvertCore::Do種別() {
    return RunTableCopy({"Do種別", "B_種別マスタ", "種別番号", "", "コンバート中 → 種別データ"});
}

bool cB13DbConvertCore::Do特選() {
    return RunTableCopy({"Do特選", "特選マスタ", "切替フラグ,特選No", "ID", "コンバート中 → 特選データ"});
}

bool cB13DbConvertCore::Do特色() {
    return RunTableCopy({"Do特色", "特色マスタ", "種別番号,特色No", "ID", "コンバート中 → 特色データ"});
}

bool cB13DbConvertCore::Doエリア() {
    return RunTableCopy({"Doエリア", "エリアマスタ", "エリア番号", "", "コンバート中 → エリアデータ"});
}

bool cB13DbConvertCore::Do駅名() {
    return RunTableCopy({"Do駅名", "駅名マスタ", "沿線番号,駅番号", "", "コンバート中 → 駅名データ"});
}

bool cB13DbConvertCore::Doエリア駅() {
    return RunTableCopy({"Doエリア駅", "エリア駅", "エリア番号,沿線番号,駅番号", "", "コンバート中 → エリア駅データ"});
}

bool cB13DbConvertCore::Do間取() {
    return RunTableCopy({"Do間取", "B_間取マスタ", "間取番号", "", "コンバート中 → 間取データ"});
}

bool cB13DbConvertCore::DoCategory() {
    return RunTableCopy({"DoCategory", "Category", "", "", "コンバート中 → Categoryデータ(動的ページ用)"});
}

bool cB13DbConvertCore::DoRecommend() {
    return RunTableCopy({"DoRecommend", "Recommend", "", "", "コンバート中 → Recommendデータ(動的ページ用)"});
}

bool cB13DbConvertCore::DoTrait() {
    return RunTableCopy({"DoTrait", "Trait", "", "", "コンバート中 → Traitデータ(動的ページ用)"});
}

bool cB13DbConvertCore::DoSearchConditions() {
    return RunTableCopy(
        {"DoSearchConditions", "SearchConditions", "", "", "コンバート中 → SearchConditionsデータ(動的ページ用)"});
}

bool cB13DbConvertCore::DoSearchSet() {
    return RunTableCopy({"DoSearchSet", "SearchSet", "", "", "コンバート中 → SearchSetデータ(動的ページ用)"});
}

bool cB13DbConvertCore::Doお勧め一覧() {
    return RunTableCopy({"Doお勧め一覧", "お勧め一覧", "ID", "ID", "コンバート中 → お勧め一覧データ"});
}

bool cB13DbConvertCore::Doレインズ上書き() {
    return RunTableCopy({"Doレインズ上書き", "レインズ上書きマスタ", "レインズID", "", "コンバート中 → レインズ上書きデータ"});
}

bool cB13DbConvertCore::Do沿線() {
    return Convert("Do沿線", "コンバート中 → 沿線データ", [this] {
        const bool copied = CopyGeneric("沿線マスタ", {"沿線番号", ""});
        Repair沿線Counters();
        return copied;
    });
}

// A line's counter "オートNo" numbers its next station. Old installations hold lines whose counter
// lags behind their stations, or is empty; the new system would hand out taken numbers.
void cB13DbConvertCore::Repair沿線Counters() {
    cLogger2& log = cLogger2::Instance();
    const auto number = [](jet::Recordset& rs, std::string_view field) {
        return cDbUtilities::NzDefault(rs.Fields(field).Value(), std::int32_t{-1}).toLong();
    };
    const std::shared_ptr<jet::Recordset> lines = OldDb().OpenRecordset("SELECT 沿線番号,オートNo FROM 沿線マスタ");
    while (!lines->Eof()) {
        const std::int32_t line = number(*lines, "沿線番号");
        const std::int32_t counter = number(*lines, "オートNo");
        const std::string lineText = "沿線番号: " + std::to_string(line);
        log.DebugOut(lineText + " 旧オートNo: " + std::to_string(counter));
        const std::shared_ptr<jet::Recordset> converted =
            NewDb().OpenRecordset("SELECT 沿線番号,オートNo FROM 沿線マスタ WHERE 沿線番号=" + std::to_string(line));
        if (!converted->Eof()) {
            // The old stations: the new station table is converted after this one.
            const std::shared_ptr<jet::Recordset> stations = OldDb().OpenRecordset(
                "SELECT MAX(駅番号) AS MAXVALUE FROM 駅名マスタ WHERE 沿線番号=" + std::to_string(line));
            if (!stations->Eof()) {
                const std::int32_t highest = number(*stations, "MAXVALUE");
                if (highest == std::numeric_limits<std::int32_t>::max()) vb::Raise(vb::err::Overflow, Tag("Do沿線"));
                std::int32_t repaired = -1;
                std::string how;
                if (highest >= 0 && counter < highest + 1) {
                    repaired = highest + 1;
                    how = "(error fix)";
                } else if (highest < 0 && counter < 0) {
                    repaired = 0;
                    how = "(null fix)";
                }
                if (repaired >= 0) {
                    converted->Edit();
                    converted->Fields("オートNo").SetValue(repaired);
                    converted->Update();
                    log.DebugOut(lineText + " 新オートNo: " + std::to_string(repaired) + how);
                }
            }
            stations->Close();
        }
        converted->Close();
        lines->MoveNext();
    }
    lines->Close();
}

std::string cB13DbConvertCore::GetLatestYouTubeUrlId(jet::Database& db, std::string_view propertyNumber) {
    // The property number is bound as a parameter: it is never part of the statement's text.
    const std::shared_ptr<jet::Recordset> rs =
        db.OpenRecordset("SELECT 物件番号,URLID,取込フラグ FROM YOUTUBE履歴 WHERE 物件番号=? ORDER BY 投稿時間 DESC",
                         {vb::Variant(propertyNumber)});
    std::string id;
    if (!rs->Eof()) {
        id = rs->Fields("URLID").Value().text();
        rs->Edit();
        rs->Fields("取込フラグ").SetValue(std::int16_t{1});
        rs->Update();
    }
    rs->Close();
    return id;
}
