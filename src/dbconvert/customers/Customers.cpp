// The customers and their per-user copies (顧客マスタ, 顧客マスタ1, ...), field by field into the
// new layout: texts trimmed, mail addresses without line breaks, numbers read from their text.
#include "dbconvert/masters/cB13DbConvertCore.h"

const std::vector<cFieldRule>& cB13DbConvertCore::CustomerFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {
        R::Number("顧客種別"),        R::AsIs("顧客番号"),         R::TrimmedText("顧客コード"),
        R::AsIs("即購入"),            R::TrimmedText("購入年月"),  R::TrimmedText("登録日"),
        R::WithoutCrLf("氏名"),       R::TrimmedText("性別"),      R::Number("年齢"),
        R::Number("人員"),            R::TrimmedText("ランク"),    R::TrimmedText("氏名フリガナ"),
        R::WithoutCrLf("Email"),      R::WithoutCrLf("Email2"),    R::WithoutCrLf("Email3"),
        R::TrimmedText("Tel"),        R::TrimmedText("Fax"),       R::TrimmedText("携帯電話"),
        R::AsIs("携帯送信"),          R::WithoutCrLf("携帯Email"), R::TrimmedText("職業"),
        R::TrimmedText("勤務先"),     R::Number("年収"),           R::Number("頭金"),
        R::TrimmedText("来店"),       R::TrimmedText("購入理由"),  R::TrimmedText("郵便番号"),
        R::TrimmedText("住所"),       R::TrimmedText("メモ"),      R::TrimmedText("接客履歴"),
        R::TrimmedText("最終メール送信日"), R::TrimmedText("最終帯送信日"), R::TrimmedText("最終図面送信日"),
        R::TrimmedText("最終原紙送信日"),   R::TrimmedText("最終間取送信日"), R::TrimmedText("最終写真送信日"),
        R::TrimmedText("最終地図送信日"),   R::TrimmedText("最終FAX送信日"),  R::TrimmedText("担当者"),
        R::TrimmedText("売約日"),     R::AsIs("Email送信"),        R::AsIs("Email送信2"),
        R::AsIs("Email送信3"),        R::AsIs("成約物件番号"),     R::TrimmedText("生年月日"),
        R::TrimmedText("勤務先電話番号"), R::Number("勤続年数"),   R::TrimmedText("家族構成"),
        R::AsIs("編集日"),            R::Text("接客状況コード"),   R::Text("接客状況"),
        R::Text("契約形態"),          R::Text("フリー1"),          R::Text("フリー2"),
        R::Text("フリー3"),           R::Text("旧住所"),           R::Text("部署名"),
        R::Text("役職"),              R::Text("携帯Email2"),       R::Text("携帯Email3"),
        R::AsIs("携帯送信2"),         R::AsIs("携帯送信3"),        R::Constant("URL", ""),
    };
    return fields;
}

bool cB13DbConvertCore::Do顧客() {
    return Convert("Do顧客", "コンバート中 → 顧客データ", [this] {
        return ForEachFamilyMember("顧客マスタ", MissingMember::Empty, Route::Main, [this](const std::string& member) {
            return CopyFieldByField(member, {.orderBy = "顧客番号", .fields = CustomerFields(), .adjustSeed = true});
        });
    });
}
