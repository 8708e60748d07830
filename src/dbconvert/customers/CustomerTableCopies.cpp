// The customer-side tables that move whole: histories, schedule owners, service states, templates,
// accounts, paths, downloads, lists, drawings, ratings, page settings and map positions, copied
// from the old into the new main database with their stored numbers.
#include "dbconvert/masters/cB13DbConvertCore.h"

namespace {

constexpr std::string_view KeepSeed = cDbUtilities::NoResetAutoNumber;

}  // namespace

bool cB13DbConvertCore::Do移行履歴() {
    return RunTableCopy({"Do移行履歴", "移行履歴", "ID", "ID", "コンバート中 → 移行履歴データ"});
}

bool cB13DbConvertCore::Doスケジュール管理() {
    return RunTableCopy({"Doスケジュール管理", "スケジュール管理", "", "", "コンバート中 → スケジュール管理データ"});
}

bool cB13DbConvertCore::Do接客状況() {
    return RunTableCopy({"Do接客状況", "接客状況マスタ", "状況No", KeepSeed, "コンバート中 → 接客状況データ"});
}

bool cB13DbConvertCore::Do帯送信用雛型説明() {
    return RunTableCopy({"Do帯送信用雛型説明", "帯送信用雛型説明マスタ", "ID", KeepSeed, "コンバート中 → 帯送信用雛形説明データ"});
}

bool cB13DbConvertCore::Do口座番号() {
    return RunTableCopy({"Do口座番号", "口座番号マスタ", "ID", "ID", "コンバート中 → 口座番号データ"});
}

bool cB13DbConvertCore::Doデータパスマスタ() {
    return RunTableCopy({"Doデータパスマスタ", "データパスマスタ", "", "", "コンバート中 → データパスマスタデータ"});
}

bool cB13DbConvertCore::Do客付ダウンロードマスタ() {
    return RunTableCopy({"Do客付ダウンロードマスタ", "客付ダウンロードマスタ", "", "", "コンバート中 → 客付ダウンロードデータ"});
}

bool cB13DbConvertCore::Do業者FAX() {
    return RunTableCopy({"Do業者FAX", "業者FAXリスト", "", "", "コンバート中 → 業者FAXデータ"});
}

bool cB13DbConvertCore::Do一覧表() {
    return RunTableCopy({"Do一覧表", "一覧表マスタ", "", "", "コンバート中 → 一覧表データ"});
}

bool cB13DbConvertCore::Do印刷タイトル履歴() {
    return RunTableCopy({"Do印刷タイトル履歴", "履歴マスタ", "ID", "ID", "コンバート中 → 印刷タイトル履歴データ"});
}

bool cB13DbConvertCore::Do図面() {
    return RunTableCopy({"Do図面", "図面マスタ", "", "パターン", "コンバート中 → 図面データ"});
}

bool cB13DbConvertCore::Do評価() {
    return RunTableCopy({"Do評価", "評価条件マスタ", "", "ID", "コンバート中 → 評価データ"});
}

bool cB13DbConvertCore::Do評価点() {
    return RunTableCopy({"Do評価点", "評価点マスタ", "", "", "コンバート中 → Do評価点データ"});
}

bool cB13DbConvertCore::DoHP駅別() {
    return RunTableCopy({"DoHP駅別", "駅別一覧表示マスタ", "", "", "コンバート中 → HP駅別データ"});
}

bool cB13DbConvertCore::DoHP詳細() {
    return RunTableCopy({"DoHP詳細", "詳細画面表示マスタ", "", "", "コンバート中 → HP詳細データ"});
}

bool cB13DbConvertCore::DoHPタグ() {
    return RunTableCopy({"DoHPタグ", "HP追加タグマスタ", "", "", "コンバート中 → HPタグデータ"});
}

bool cB13DbConvertCore::Do重複項目() {
    return RunTableCopy({"Do重複項目", "重複処理マスタ", "", "", "コンバート中 → 重複項目データ"});
}

// Shows no caption of its own: the bar and the row count follow the copy.
bool cB13DbConvertCore::Do緯度経度() {
    return RunTableCopy({"Do緯度経度", "緯度経度マスタ", "", "ID", ""});
}
