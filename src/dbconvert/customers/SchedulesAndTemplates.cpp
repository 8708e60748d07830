// The per-user schedules and mail templates: each family of the old main database (the base table
// and its copies named by the base name and a number) into the new one, member by member.
#include "dbconvert/masters/cB13DbConvertCore.h"

bool cB13DbConvertCore::Doスケジュール() {
    return Convert("Doスケジュール", "コンバート中 → スケジュールデータ", [this] {
        return ForEachFamilyMember("スケジュールマスタ", MissingMember::Empty, Route::Main,
                                   [this](const std::string& member) { return CopyGeneric(member, {"スケジュールNo", ""}); });
    });
}

const std::vector<cFieldRule>& cB13DbConvertCore::SignatureFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {
        R::AsIs("番号"),   R::Text("タイトル"), R::Text("件名"),   R::Text("本体"),   R::Number("切替フラグ"),
        R::Number("携帯フラグ"), R::AsIs("規定"), R::Number("動作"), R::Number("表示順"), R::Number("動作Index"),
    };
    return fields;
}

// A signature member the new database lacks starts from the new system's own signatures; the old
// ones replace them once the member is converted.
bool cB13DbConvertCore::Do雛型署名() {
    return Convert("Do雛型署名", "コンバート中 → 雛型署名データ", [this] {
        return ForEachFamilyMember("雛形署名マスタ", MissingMember::WithRows, Route::Main, [this](const std::string& member) {
            return CopyFieldByField(member, {.orderBy = "動作 ASC, 表示順 ASC", .fields = SignatureFields(), .adjustSeed = true});
        });
    });
}

// Shows no caption of its own: the bar and the row count follow the copies.
bool cB13DbConvertCore::Do雛形説明() {
    return Convert("Do雛形説明", "", [this] {
        return ForEachFamilyMember("雛形説明マスタ", MissingMember::Empty, Route::Main, [this](const std::string& member) {
            return CopyGeneric(member, {"", cDbUtilities::NoResetAutoNumber});
        });
    });
}
