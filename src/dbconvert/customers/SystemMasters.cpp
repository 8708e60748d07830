// The system-wide masters (option features, in-system users, postcodes) and the masters of the
// multi-shop edition, from the old into the new main database.
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Strings.h"

// Option features: an old installation without them has nothing to carry over.
bool cB13DbConvertCore::Doオプション機能() {
    return Convert("Doオプション機能", "", [this] {
        if (!cDbUtilities::TableExists(OldDb(), "オプション機能マスタ")) return true;
        BeginSecondary("コンバート中 → オプション機能データ");
        return CopyGeneric("オプション機能マスタ", {});
    });
}

// The in-system users keep their numbers; the counter of the new table is left as it stands.
bool cB13DbConvertCore::Do管理者() {
    return Convert("Do管理者", "", [this] {
        if (!cDbUtilities::TableExists(OldDb(), "管理者マスタ")) return true;
        if (!cDbUtilities::TableExists(NewDb(), "管理者マスタ")) utilities_->CreateAdminTable(NewDb());
        BeginSecondary("コンバート中 → 管理者データ");
        return CopyGeneric("管理者マスタ", {.autoNumber = cDbUtilities::NoResetAutoNumber});
    });
}

// One of the two postcode tables of the fixed table list.
bool cB13DbConvertCore::Do郵便番号(const std::string& table) {
    return Convert("Do郵便番号", "コンバート中 → 郵便番号データ", [&] { return CopyGeneric(table, {}); });
}

// The multi-shop users: a password is carried over exactly as it was stored (declared so).
bool cB13DbConvertCore::DoVPN管理者() {
    return Convert("DoVPN管理者", "コンバート中 → VPN管理者データ",
                   [this] { return CopyGeneric("VPN管理者マスタ", {.autoNumber = "管理ID"}); });
}

bool cB13DbConvertCore::DoVPNマスタ() {
    return RunTableCopy({"DoVPNマスタ", "VPNマスタ", "VPNID", "VPNID", "コンバート中 → VPNマスタデータ"});
}

const std::vector<cFieldRule>& cB13DbConvertCore::VpnCommonFields() {
    using R = cFieldRule;
    static const std::vector<cFieldRule> fields = {R::Number("VPNID"), R::Number("契約ライセンス数"), R::Text("管理者パスワード")};
    return fields;
}

// The customer number, which older installations lack, is taken only where one was entered.
bool cB13DbConvertCore::DoVPN共通定義() {
    return Convert("DoVPN共通定義", "コンバート中 → VPN共通定義データ", [this] {
        return CopyFieldByField("VPN共通定義マスタ",
                                {.fields = VpnCommonFields(),
                                 .adjustSeed = true,
                                 .seedField = "VPNID",
                                 .completeRow = [](jet::Recordset& source, jet::Recordset& target) {
                                     if (!cDbUtilities::FieldExists(source, "お客様番号")) return;
                                     const vb::Variant number = cFieldRule::ToText(source.Fields("お客様番号").Value());
                                     if (!vb::Trim(number.text()).empty()) target.Fields("お客様番号").SetValue(number);
                                 }});
    });
}
