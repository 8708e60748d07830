// The customers' search wishes and their per-user copies (B_顧客希望管理, B_顧客希望管理1, ...),
// field by field, leaving out the wishes that hold no criterion; the report counts those of each table.
#include <string_view>

#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"

namespace {

// The wishes of one table that the empty-wish condition left behind, by the reason that decides:
// the property kind first, then the criteria.
struct LeftOutWishes {
    std::int32_t noCriterion = 0;
    std::int32_t kindMinusOne = 0;
    std::int32_t noKind = 0;

    std::int32_t Total() const { return noCriterion + kindMinusOne + noKind; }
    // The report's line for the table, without the pointer to the log.
    std::string Line(const std::string& table) const {
        const auto number = [](std::int32_t count) { return vb::Format(vb::Variant(count), "###,##0"); };
        std::string reasons;
        for (const auto& [count, reason] : {std::pair{noCriterion, "検索条件のないもの"},
                                            std::pair{kindMinusOne, "物件種別が -1 のもの"},
                                            std::pair{noKind, "物件種別が空のもの"}})
            if (count > 0) reasons += (reasons.empty() ? "" : "、") + std::string(reason) + " " + number(count) + " 件";
        return table + " の顧客希望 " + number(Total()) + " 件はコンバートしていません。（" + reasons + "）";
    }
};

}  // namespace

std::string cB13DbConvertCore::GetEmptyWishCondition() {
    // A code without any feature, as the copy writes an empty one.
    const std::string zeros = cFieldRule::ToTrimmedZeroPaddedCode(vb::Variant(std::string())).text();
    static constexpr std::string_view terms[] = {
        "価格min=-1", "価格max=-1", "間取番号min=-1", "間取番号max=-1", "面積min=-1", "面積max=-1",
        "建物面積min=-1", "建物面積max=-1", "沿線番号=-1", "駅番号min=-1", "駅番号max=-1",
        "(バス='' OR バス IS NULL)", "徒歩max=-1", "(郵便番号='' OR 郵便番号 IS NULL)", "(住所='' OR 住所 IS NULL)",
        "(区分='' OR 区分 IS NULL)", "(築年月min='' OR 築年月min IS NULL)", "(築年月max='' OR 築年月max IS NULL)",
        "(小学校区='' OR 小学校区 IS NULL)", "(中学校区='' OR 中学校区 IS NULL)", "(現状・予想='' OR 現状・予想 IS NULL)",
        "利回りmin=0", "利回りmax=0", "評価点min=-1", "評価点max=-1"};
    std::string condition = "((物件種目='' OR 物件種目 IS NULL)";
    for (std::string_view term : terms) condition += " AND " + std::string(term);
    condition += " AND 特選コード='" + zeros + "'";
    condition += " AND 特色コード='" + zeros + "'";
    return condition + ") OR 物件種別=-1";
}

const std::vector<cFieldRule>& cB13DbConvertCore::WishFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {
        R::AsIs("顧客番号"),        R::AsIs("希望番号"),        R::AsIs("物件種別"),     R::TrimmedText("物件種目"),
        R::AsIs("価格min"),         R::AsIs("価格max"),         R::AsIs("面積min"),      R::AsIs("面積max"),
        R::AsIs("建物面積min"),     R::AsIs("建物面積max"),     R::TrimmedText("沿線"),  R::AsIs("沿線番号"),
        R::TrimmedText("駅名min"),  R::AsIs("駅番号min"),       R::TrimmedText("駅名max"), R::AsIs("駅番号max"),
        R::TrimmedText("バス"),     R::AsIs("徒歩min"),         R::AsIs("徒歩max"),      R::TrimmedText("郵便番号"),
        R::TrimmedText("住所"),     R::AsIs("間取番号min"),     R::AsIs("部屋数min"),    R::TrimmedText("間取min"),
        R::AsIs("間取番号max"),     R::AsIs("部屋数max"),       R::TrimmedText("間取max"), R::TrimmedText("築年月min"),
        R::TrimmedText("築年月max"), R::TrimmedZeroPaddedCode("特色コード"), R::TrimmedZeroPaddedCode("特選コード"),
        R::TrimmedText("区分"),
        R::Text("小学校区"),        R::Text("中学校区"),        R::AsIs("利回りmin"),    R::AsIs("利回りmax"),
        R::AsIs("評価点min"),       R::AsIs("評価点max"),       R::AsIs("現状・予想"),   R::Constant("築年数", std::int16_t{-1}),
    };
    return fields;
}

bool cB13DbConvertCore::Do顧客希望() {
    return Convert("Do顧客希望", "コンバート中 → 顧客希望データ", [this] {
        const std::string condition = GetEmptyWishCondition();
        ForEachFamilyMember("B_顧客希望管理", MissingMember::Empty, Route::Main, [&](const std::string& member) {
            CopyFieldByField(member, {.orderBy = "顧客番号,希望番号",
                                      .fields = WishFields(),
                                      .adjustSeed = true,
                                      .where = "NOT (" + condition + ")",
                                      .passes = 2,
                                      .countLine = false});
            // Every row the copy did not take, Nulls in the criteria included: where the condition
            // is neither true nor false the copy passes the row over as well.
            const std::shared_ptr<jet::Recordset> left =
                OldDb().OpenRecordset("SELECT 顧客番号, 希望番号, 物件種別 FROM " + member + " WHERE IIf(NOT (" +
                                      condition + "), False, True) ORDER BY 顧客番号, 希望番号");
            LeftOutWishes count;
            for (; !left->Eof(); left->MoveNext()) {
                const vb::Variant kind = left->Fields("物件種別").Value();
                if (!kind.IsNull()) {
                    ++(kind.toLong() == -1 ? count.kindMinusOne : count.noCriterion);
                    continue;
                }
                // A wish without a property kind cannot be searched with: each one is named.
                ++count.noKind;
                cLogger2::Instance().WarnOut(Tag("Do顧客希望") + " " + member + " 顧客番号:" +
                                             left->Fields("顧客番号").Value().text() + " 希望番号:" +
                                             left->Fields("希望番号").Value().text() + " 物件種別が空のためコンバートしません");
            }
            left->Close();
            if (count.Total() == 0) return true;
            const std::string line = count.Line(member);
            cLogger2::Instance().WarnOut(Tag("Do顧客希望") + " " + line);
            cFastAddStringEx::Report().AppendLine(
                count.noKind == 0 ? line : line + "物件種別が空のものは顧客番号をログに記録しています。");
            return true;
        });
        return true;
    });
}
