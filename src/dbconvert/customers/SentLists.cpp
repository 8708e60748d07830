// The sent-property lists and their per-user copies (送信済みリスト, 送信済みリスト1, ...), field by
// field, each row completed from the old database with the customer's workplace and department
// and the property's state and yield.
#include <string_view>

#include "dbconvert/customers/cLookupTally.h"
#include "dbconvert/customers/cRowLookup.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/Recordset.h"

namespace {

// Always the unnumbered customer table, whichever member is being converted.
const cRowLookup::Query Kinmu = {"SELECT 勤務先, 部署名 FROM 顧客マスタ WHERE 顧客番号=?",
                                 "顧客番号",
                                 {{"勤務先", &cFieldRule::ToText}, {"部署名", &cFieldRule::ToText}}};
// The column name is bracketed in the SQL because of its middle dot. The lookup is keyed by the
// target row's 物件番号, and 利回り is read as a number while 現状・予想 is read as text.
const cRowLookup::Query Rimawari = {"SELECT [現状・予想], 利回り FROM B_物件 WHERE 物件番号=?",
                                    "物件番号",
                                    {{"現状・予想", &cFieldRule::ToText}, {"利回り", &cFieldRule::ToNumber}}};

}  // namespace

// These are thin wrappers: which columns are written, and from which query, is decided by the
// cRowLookup passed in.
void cB13DbConvertCore::SetKinmu(jet::Recordset& target, cRowLookup& kinmu) { kinmu.Fill(target); }

void cB13DbConvertCore::SetRimawari(jet::Recordset& target, cRowLookup& rimawari) { rimawari.Fill(target); }

const std::vector<cFieldRule>& cB13DbConvertCore::SentListFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {
        R::AsIs("顧客番号"),       R::TrimmedText("顧客コード"), R::TrimmedText("氏名"),     R::AsIs("物件番号"),
        R::Number("希望番号"),     R::Number("物件種別"),        R::TrimmedText("種目"),     R::TrimmedText("物件名"),
        R::TrimmedText("住所"),    R::TrimmedText("面積"),       R::TrimmedText("建物面積"), R::TrimmedText("価格"),
        R::TrimmedText("業者名"),  R::TrimmedText("業者Tel"),    R::TrimmedText("特色"),     R::TrimmedText("ランク"),
        R::AsIs("案内"),           R::TrimmedText("帯送信"),     R::TrimmedText("図面送信"), R::TrimmedText("間取送信"),
        R::TrimmedText("写真送信"), R::TrimmedText("原紙送信"),  R::TrimmedText("地図送信"), R::TrimmedText("FAX送信"),
        R::TrimmedText("物件コード"), R::AsIs("成約済送信"),     R::AsIs("売止め送信"),      R::AsIs("商談中送信"),
        R::Number("価格変更送信回数"), R::AsIs("価格変更Flg"),   R::Text("小学校区"),        R::Text("中学校区"),
        R::Text("和暦築年月"),     R::Text("西暦築年月"),        R::Text("オーナー名"),      R::Text("オーナーTel"),
        R::Number("評価点"),
    };
    return fields;
}

bool cB13DbConvertCore::Do送信済み() {
    return Convert("Do送信済み", "コンバート中 → 送信済みデータ", [this] {
        // Both tallies live outside the member loop. Their counts therefore cover every member of
        // the family and are reported once.
        cLookupTally kinmu(Tag("SetKinmu"), "顧客番号"), rimawari(Tag("SetRimawari"), "物件番号");
        const auto report = [&] {
            kinmu.Report();
            rimawari.Report();
        };
        try {
            ForEachFamilyMember("送信済みリスト", MissingMember::Empty, Route::Main, [&](const std::string& member) {
                // Fresh lookups are built for each member on the old database, but they feed the
                // shared tallies declared above.
                cRowLookup kinmuRow(OldDb(), Kinmu, kinmu), rimawariRow(OldDb(), Rimawari, rimawari);
                return CopyFieldByField(member, {.orderBy = "顧客番号,物件番号",
                                                 .fields = SentListFields(),
                                                 .adjustSeed = true,
                                                 .completeRow = [&](jet::Recordset&, jet::Recordset& target) {
                                                     // Only the target row is used here. Workplace and
                                                     // department come first, then state and yield.
                                                     SetKinmu(target, kinmuRow);
                                                     SetRimawari(target, rimawariRow);
                                                 }});
            });
        } catch (...) {
            // The tallies are reported even when a member throws. The exception is then rethrown
            // unchanged, so Convert still sees the failure.
            report();
            throw;
        }
        report();
        // ForEachFamilyMember's own result is not used; true is returned once every member has
        // finished without throwing.
        return true;
    });
}
