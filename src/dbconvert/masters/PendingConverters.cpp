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

VN_PENDING(Do業者, "業者マスタ")
VN_PENDING(Doオプション機能, "オプション機能マスタ")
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
VN_PENDING(DoVPN共通定義, "VPN共通定義マスタ")
VN_PENDING(DoVPN管理者, "VPN管理者マスタ")
VN_PENDING(DoVPNマスタ, "VPNマスタ")
VN_PENDING(Doメールアカウント, "メールアカウントマスタ")
VN_PENDING(Doメールフォルダ, "メールフォルダ")
VN_PENDING(DoメールID, "メッセージIDマスタ")
VN_PENDING(Do仕訳ルール, "仕訳マスタ")
VN_PENDING(Do迷惑メール, "迷惑メールマスタ")
VN_PENDING(DoDL禁止, "DL禁止マスタ")

#undef VN_PENDING

bool cB13DbConvertCore::Do郵便番号(const std::string& table) { return Pending("Do郵便番号", table); }
