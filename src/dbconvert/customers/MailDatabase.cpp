// The mail database: accounts, the per-user mail folders, message ids and sorting rules, junk and
// download-blocked addresses, from the old into the new mail database.
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/Recordset.h"

// A mail account's password is carried over exactly as it was stored (declared so).
bool cB13DbConvertCore::Doメールアカウント() {
    return Convert("Doメールアカウント", "コンバート中 → メールアカウントデータ", [this] {
        // The account, junk-mail and download-blocked tables all go through CopyGeneric with only
        // the mail route set. No field list is given, unlike the folders, message ids and sorting
        // rules below.
        return CopyGeneric("メールアカウントマスタ", {.route = Route::Mail});
    });
}

bool cB13DbConvertCore::Do迷惑メール() {
    return Convert("Do迷惑メール", "コンバート中 → 迷惑メールデータ",
                   [this] { return CopyGeneric("迷惑メールマスタ", {.route = Route::Mail}); });
}

bool cB13DbConvertCore::DoDL禁止() {
    return Convert("DoDL禁止", "コンバート中 → DL禁止データ", [this] { return CopyGeneric("DL禁止マスタ", {.route = Route::Mail}); });
}

const std::vector<cFieldRule>& cB13DbConvertCore::MailFolderFields() {
    using R = cFieldRule;
    // This is a function-local static, so it is built once on first use and the same reference
    // serves every family member. Each rule's kind sets how its value is carried over: trimmed
    // text, number, or as stored (PIN).
    static const std::vector<cFieldRule> fields = {
        R::TrimmedText("GOID"),   R::Number("顧客番号"),       R::Number("フラグ"),      R::Number("重要度"),
        R::TrimmedText("受信日"), R::TrimmedText("受信時間"),  R::TrimmedText("件名"),   R::TrimmedText("差出人"),
        R::TrimmedText("アドレス"), R::Number("添付ファイル数"), R::TrimmedText("保存フォルダ"), R::Number("アカウントID"),
        R::Number("担当ID"),      R::Number("分類"),           R::AsIs("PIN"),
    };
    return fields;
}

bool cB13DbConvertCore::Doメールフォルダ() {
    return Convert("Doメールフォルダ", "コンバート中 → メールフォルダデータ", [this] {
        // The same field list is used for each member of the メールフォルダ family. The lambda's result
        // for a member is handed back to ForEachFamilyMember.
        return ForEachFamilyMember("メールフォルダ", MissingMember::Empty, Route::Mail, [this](const std::string& member) {
            // Unlike message ids and sorting rules, folders are copied without .append.
            return CopyFieldByField(member, {.fields = MailFolderFields(), .route = Route::Mail});
        });
    });
}

// The sender's address: the old row's own where the old table has one, else its sender.
const std::vector<cFieldRule>& cB13DbConvertCore::MessageIdFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {
        R::Text("メッセージID"),  R::Number("アカウントID"),   R::TrimmedText("GOID"), R::TrimmedText("受信日"),
        R::TrimmedText("受信時間"), R::TrimmedText("差出人"),
        R::Custom("差出人アドレス",
                  [](jet::Recordset& source) {
                      // This check runs for each row, so the same rule list serves old tables with
                      // or without the 差出人アドレス column. For example, a table lacking it yields the
                      // trimmed 差出人 text.
                      const bool own = cDbUtilities::FieldExists(source, "差出人アドレス");
                      return cFieldRule::ToTrimmedText(source.Fields(own ? "差出人アドレス" : "差出人").Value());
                  }),
        R::AsIs("エラーフラグ"),  R::AsIs("エラー詳細"),
    };
    return fields;
}

bool cB13DbConvertCore::DoメールID() {
    return Convert("DoメールID", "コンバート中 → メッセージIDデータ", [this] {
        return ForEachFamilyMember("メッセージIDマスタ", MissingMember::Empty, Route::Mail, [this](const std::string& member) {
            // With .append set, message ids are added to the new table's rows rather than copied
            // without it, as the folders are.
            return CopyFieldByField(member, {.fields = MessageIdFields(), .route = Route::Mail, .append = true});
        });
    });
}

const std::vector<cFieldRule>& cB13DbConvertCore::SortingRuleFields() {
    using R = cFieldRule;
    // 保存フォルダ is plain Text here but TrimmedText in the mail-folder rules.
    static const std::vector<cFieldRule> fields = {
        R::Number("ルールNo"), R::TrimmedText("仕訳名称"), R::AsIs("仕訳ルール"), R::Text("保存フォルダ"), R::AsIs("適用"),
        R::Number("実行順位"), R::AsIs("転送先"),          R::AsIs("自動返信"),   R::Number("使用ひな形"),  R::Number("使用署名"),
    };
    return fields;
}

bool cB13DbConvertCore::Do仕訳ルール() {
    return Convert("Do仕訳ルール", "コンバート中 → 仕訳マスタデータ", [this] {
        return ForEachFamilyMember("仕訳マスタ", MissingMember::Empty, Route::Mail, [this](const std::string& member) {
            // This is the same per-member pattern as message ids: mail route, append set, and one
            // static field list.
            return CopyFieldByField(member, {.fields = SortingRuleFields(), .route = Route::Mail, .append = true});
        });
    });
}
