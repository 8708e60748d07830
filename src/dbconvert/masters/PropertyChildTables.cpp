// The tables that hang off the property table: road frontage and cost rows follow their property
// into the tables of current or closed properties, rows that hold nothing left behind; the price,
// classification and deletion histories are copied whole.
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "support/cLogger2.h"

struct cB13DbConvertCore::ChildSplit {
    std::string_view member;
    std::string_view childTable;
    std::string_view nonEmpty;  // the condition a row must meet to be copied
    std::string_view currentTarget;
    std::string_view closedTarget;
    const std::vector<cFieldRule>& fields;
};

bool cB13DbConvertCore::RunChildSplit(const ChildSplit& split) {
    // No caption of its own: the bar moves under an empty message.
    return Convert(split.member, "", [&] {
        jet::Database& source = OldDb();
        jet::Database& target = NewDb();
        const std::string nonEmpty(split.nonEmpty);
        const std::int32_t total = utilities_->GetRecordCount(source, std::string(split.childTable) + " WHERE " + nonEmpty);
        const std::string childQuery =
            "SELECT * FROM " + std::string(split.childTable) + " WHERE 物件番号=? AND " + nonEmpty + " ORDER BY 表示順";
        std::int32_t done = 0;
        for (const auto& [table, condition] :
             {std::pair{split.currentTarget, " WHERE 物件分類=0"}, std::pair{split.closedTarget, " WHERE 物件分類<>0"}}) {
            utilities_->ClearTable(target, table, "");
            const std::shared_ptr<jet::Recordset> properties =
                source.OpenRecordset(std::string("SELECT 物件番号 FROM B_物件") + condition + " ORDER BY 物件番号");
            const std::shared_ptr<jet::Recordset> to = target.OpenRecordset("SELECT * FROM " + std::string(table));
            for (; !properties->Eof(); properties->MoveNext()) {
                // The number is bound, never part of the statement.
                const std::shared_ptr<jet::Recordset> children =
                    source.OpenRecordset(childQuery, {properties->Fields("物件番号").Value()});
                done = WriteRows(*children, *to, split.fields, total, done, {}).read;
                children->Close();
            }
            properties->Close();
            to->Close();
            cLogger2::Instance().InfoOut(std::string(split.childTable) + " - count:" + std::to_string(done));
            utilities_->AdjustAutoNumberSeekCounter(target, table, "");
        }
        return true;
    });
}

const std::vector<cFieldRule>& cB13DbConvertCore::FrontageFields() {
    static const std::vector<cFieldRule> fields = {
        cFieldRule::AsIs("物件番号"), cFieldRule::Number("表示順"), cFieldRule::Text("種別"), cFieldRule::Text("位置指定"),
        cFieldRule::Text("方向"),     cFieldRule::Number("幅員"),   cFieldRule::Number("接面")};
    return fields;
}

bool cB13DbConvertCore::Do物件接道() {
    return RunChildSplit({"Do物件接道", "B_物件接道", "(種別<>'' OR 位置指定<>'' OR 方向<>'' OR 幅員<>0 OR 接面<>0)",
                          "B_取扱物件接道", "B_不要物件接道", FrontageFields()});
}

const std::vector<cFieldRule>& cB13DbConvertCore::CostFields() {
    static const std::vector<cFieldRule> fields = {cFieldRule::AsIs("物件番号"), cFieldRule::Number("表示順"),
                                                   cFieldRule::TrimmedText("諸費用名"), cFieldRule::AsIs("諸費用額"),
                                                   cFieldRule::Constant("単位", "円")};
    return fields;
}

bool cB13DbConvertCore::Do諸費用() {
    return RunChildSplit({"Do諸費用", "諸費用マスタ", "(諸費用名<>'' OR 諸費用額<>-1)", "B_取扱物件諸費用",
                          "B_不要物件諸費用", CostFields()});
}

bool cB13DbConvertCore::Do価格履歴() {
    return RunTableCopy({"Do価格履歴", "価格履歴マスタ", "ID", "ID", "コンバート中 → 価格履歴データ"});
}

bool cB13DbConvertCore::Do物件分類履歴() {
    return RunTableCopy({"Do物件分類履歴", "物件分類変更履歴", "ID", "ID", "コンバート中 → 物件分類履歴データ"});
}

bool cB13DbConvertCore::Do物件削除履歴() {
    return RunTableCopy({"Do物件削除履歴", "物件削除履歴", "", "", "コンバート中 → 物件削除履歴データ"});
}
