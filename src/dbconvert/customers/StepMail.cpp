// Step mail and its delivery lists: categories, scenarios, manuscripts, steps, rule scenarios,
// the step-mail authentication and the delivery customer, schedule and history lists, each from
// the old into the new main database with its stored numbers.
#include "dbconvert/masters/cB13DbConvertCore.h"

bool cB13DbConvertCore::Doルールシナリオ() {
    return RunTableCopy(
        {"Doルールシナリオ", "ルールシナリオ", "ルールシナリオID", "ルールシナリオID", "コンバート中 → ルールシナリオデータ"});
}

bool cB13DbConvertCore::Doステップメール区分マスタ() {
    return RunTableCopy({"Doステップメール区分マスタ", "ステップメール区分マスタ", "", "区分ID",
                         "コンバート中 → ステップメール区分マスタデータ"});
}

bool cB13DbConvertCore::Doステップ() {
    return RunTableCopy({"Doステップ", "ステップマスタ", "", "ステップID", "コンバート中 → ステップデータ"});
}

bool cB13DbConvertCore::Do配信予定() {
    return RunTableCopy({"Do配信予定", "配信予定リスト", "", "リストID", "コンバート中 → 配信予定リストデータ"});
}

bool cB13DbConvertCore::Do配信履歴() {
    return RunTableCopy({"Do配信履歴", "配信履歴リスト", "", "リストID", "コンバート中 → 配信履歴リストデータ"});
}

// An old installation without step-mail authentication has nothing to carry over; a new one
// without the table gets it before the copy.
bool cB13DbConvertCore::Doステップ認証() {
    return Convert("Doステップ認証", "コンバート中 → ステップ認証データ", [this] {
        if (!cDbUtilities::TableExists(OldDb(), "ステップ認証マスタ")) return true;
        if (!cDbUtilities::TableExists(NewDb(), "ステップ認証マスタ")) utilities_->CreateStepAuthTable(NewDb());
        // The code is what a user types to sign in: declared as stored, blanks included.
        return CopyGeneric("ステップ認証マスタ", {});
    });
}

const std::vector<cFieldRule>& cB13DbConvertCore::ScenarioFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {
        R::Number("シナリオID"),   R::Number("区分ID"),       R::Number("アカウントNo"), R::TrimmedText("シナリオ名"),
        R::Text("メモ"),           R::Number("配信対象"),     R::AsIs("配信フラグ"),     R::AsIs("削除フラグ"),
        R::AsIs("重複登録"),       R::AsIs("自動登録"),       R::Number("登録アクション"), R::Text("対象SQL"),
        R::Number("終了条件"),     R::Number("終了アクション"), R::Number("移行シナリオID"), R::Number("表示順"),
        R::Number("分割番号"),     R::AsIs("更新日時"),       R::Text("更新者"),
    };
    return fields;
}

bool cB13DbConvertCore::Doシナリオ() {
    return Convert("Doシナリオ", "コンバート中 → シナリオデータ", [this] {
        return CopyFieldByField("シナリオマスタ", {.orderBy = "シナリオID", .fields = ScenarioFields(), .adjustSeed = true, .seedField = "シナリオID"});
    });
}

const std::vector<cFieldRule>& cB13DbConvertCore::ManuscriptFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {
        R::Number("原稿ID"),   R::Number("区分ID"),       R::Number("メール対象"), R::Number("メール形式"),
        R::Text("タイトル"),   R::Text("件名テキスト"),   R::Text("本文テキスト"), R::Number("表示順"),
        R::Number("分割番号"), R::AsIs("更新日時"),       R::Text("更新者"),
    };
    return fields;
}

bool cB13DbConvertCore::Doステップ原稿() {
    return Convert("Doステップ原稿", "コンバート中 → ステップ原稿データ", [this] {
        return CopyFieldByField("ステップ原稿マスタ",
                                {.orderBy = "原稿ID,区分ID", .fields = ManuscriptFields(), .adjustSeed = true, .seedField = "原稿ID"});
    });
}

const std::vector<cFieldRule>& cB13DbConvertCore::DeliveryCustomerFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {
        R::Number("顧客リストID"), R::Number("顧客番号"), R::Number("シナリオID"), R::AsIs("登録日時"),
        R::AsIs("開始日時"),       R::Number("登録フラグ"), R::AsIs("ルールNo"),  R::Number("配信フラグ"),
        R::AsIs("削除フラグ"),     R::Text("メモ"),       R::Number("分割番号"),  R::AsIs("更新日時"),
        R::TrimmedText("更新者"),
    };
    return fields;
}

bool cB13DbConvertCore::Do配信顧客() {
    return Convert("Do配信顧客", "コンバート中 → 配信顧客リストデータ", [this] {
        return CopyFieldByField("配信顧客リスト",
                                {.orderBy = "顧客リストID", .fields = DeliveryCustomerFields(), .adjustSeed = true, .seedField = "顧客リストID"});
    });
}
