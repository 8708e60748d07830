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

VN_PENDING(Do検索条件, "検索条件マスタ")
VN_PENDING(Do検索条件グループマスタ, "検索条件グループマスタ")
VN_PENDING(Do固定キー, "固定キーマスタ")
VN_PENDING(Doアクション, "アクションマスタ")
VN_PENDING(Doルール, "ルールマスタ")
VN_PENDING(Doランク, "ランクマスタ")
VN_PENDING(Do物件, "B_物件")
VN_PENDING(Do物件接道, "B_物件接道")
VN_PENDING(Do諸費用, "諸費用マスタ")
VN_PENDING(Do価格履歴, "価格履歴マスタ")
VN_PENDING(Do物件分類履歴, "物件分類変更履歴")
VN_PENDING(Do物件削除履歴, "物件削除履歴")
VN_PENDING(Do画像マスタ, "画像マスタ")
VN_PENDING(Do棟マスタ, "棟マスタ")
VN_PENDING(Do棟物件, "棟物件")
VN_PENDING(Do棟削除履歴, "棟削除履歴")

#undef VN_PENDING
