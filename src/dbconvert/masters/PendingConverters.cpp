// Converters of tables whose conversion this build does not carry yet. Each runs the frame and
// ends with an error block, so that a run reaching one of them stops as a failure instead of
// reporting a table as converted that was not. An entry leaves this file when its converter exists.
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/vb/VbError.h"

bool cB13DbConvertCore::Pending(std::string_view member, std::string_view key) {
    return Convert(member, "", [&]() -> bool {
        vb::Raise(vb::err::CantPerformOperation, Tag(member),
                  "「" + std::string(key) + "」のコンバート処理は、このビルドには含まれていません。");
    });
}

#define VN_PENDING(member, key) \
    bool cB13DbConvertCore::member() { return Pending(#member, key); }

VN_PENDING(Do物件, "B_物件")
VN_PENDING(Do物件接道, "B_物件接道")
VN_PENDING(Do諸費用, "諸費用マスタ")
VN_PENDING(Do価格履歴, "価格履歴マスタ")
VN_PENDING(Do物件分類履歴, "物件分類変更履歴")
VN_PENDING(Do顧客, "顧客マスタ")
VN_PENDING(Do顧客希望, "B_顧客希望管理")
VN_PENDING(Do移行履歴, "移行履歴")
VN_PENDING(Do送信済み, "送信済みリスト")
VN_PENDING(Doスケジュール, "スケジュールマスタ")
VN_PENDING(Doスケジュール管理, "スケジュール管理")
VN_PENDING(Do接客状況, "接客状況マスタ")
VN_PENDING(Do帯送信用雛型説明, "帯送信用雛型説明マスタ")
VN_PENDING(Do業者, "業者マスタ")
VN_PENDING(Do口座番号, "口座番号マスタ")
VN_PENDING(Doデータパスマスタ, "データパスマスタ")
VN_PENDING(Do客付ダウンロードマスタ, "客付ダウンロードマスタ")
VN_PENDING(Do業者FAX, "業者FAXリスト")
VN_PENDING(Do一覧表, "一覧表マスタ")
VN_PENDING(Do印刷タイトル履歴, "履歴マスタ")
VN_PENDING(Do図面, "図面マスタ")
VN_PENDING(Do評価, "評価条件マスタ")
VN_PENDING(Do評価点, "評価点マスタ")
VN_PENDING(DoHP駅別, "駅別一覧表示マスタ")
VN_PENDING(DoHP詳細, "詳細画面表示マスタ")
VN_PENDING(DoHPタグ, "HP追加タグマスタ")
VN_PENDING(Do雛型署名, "雛形署名マスタ")
VN_PENDING(Do雛形説明, "雛形説明マスタ")
VN_PENDING(Do重複項目, "重複処理マスタ")
VN_PENDING(Do緯度経度, "緯度経度マスタ")
VN_PENDING(Doオプション機能, "オプション機能マスタ")
VN_PENDING(Do物件削除履歴, "物件削除履歴")
VN_PENDING(Doルールシナリオ, "ルールシナリオマスタ")
VN_PENDING(Doステップ認証, "ステップ認証マスタ")
VN_PENDING(Doステップメール区分マスタ, "ステップメール区分マスタ")
VN_PENDING(Doシナリオ, "シナリオマスタ")
VN_PENDING(Doステップ, "ステップマスタ")
VN_PENDING(Doステップ原稿, "ステップ原稿マスタ")
VN_PENDING(Do配信顧客, "配信顧客リスト")
VN_PENDING(Do配信予定, "配信予定リスト")
VN_PENDING(Do配信履歴, "配信履歴リスト")
VN_PENDING(Do管理者, "管理者マスタ")
VN_PENDING(Do画像マスタ, "画像マスタ")
VN_PENDING(DoVPN共通定義, "VPN共通定義マスタ")
VN_PENDING(DoVPN管理者, "VPN管理者マスタ")
VN_PENDING(DoVPNマスタ, "VPNマスタ")
VN_PENDING(Do棟マスタ, "棟マスタ")
VN_PENDING(Do棟物件, "棟物件")
VN_PENDING(Do棟削除履歴, "棟削除履歴")
VN_PENDING(Doメールアカウント, "メールアカウントマスタ")
VN_PENDING(Doメールフォルダ, "メールフォルダ")
VN_PENDING(DoメールID, "メッセージIDマスタ")
VN_PENDING(Do仕訳ルール, "仕訳マスタ")
VN_PENDING(Do迷惑メール, "迷惑メールマスタ")
VN_PENDING(DoDL禁止, "DL禁止マスタ")

#undef VN_PENDING

bool cB13DbConvertCore::Do郵便番号(const std::string& table) { return Pending("Do郵便番号", table); }
