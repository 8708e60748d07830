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

VN_PENDING(Doメールアカウント, "メールアカウントマスタ")
VN_PENDING(Doメールフォルダ, "メールフォルダ")
VN_PENDING(DoメールID, "メッセージIDマスタ")
VN_PENDING(Do仕訳ルール, "仕訳マスタ")
VN_PENDING(Do迷惑メール, "迷惑メールマスタ")
VN_PENDING(DoDL禁止, "DL禁止マスタ")

#undef VN_PENDING
