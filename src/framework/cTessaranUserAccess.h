#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/cUserAccessBase.h"

// The user context of the multi-shop edition: users sign in with a login name and password kept
// in VPN管理者マスタ (plain text, as the target system stores them); authority numbers are named
// by the rows of VPNマスタ with 区分ID 1.
//
// Authority numbers: 1 administrator, 2 and 3 users, 4 view only, 5 property-only user. The
// questions about the user running the program find that user by the machine's login name and
// answer 0 or an empty text after a database error; only the sign-in check reports one.
class cTessaranUserAccess : public cUserAccessBase {
public:
    std::string ApplicationSymbol() const override { return "TS"; }

    bool CheckSubKey() override;
    bool CheckFormAccessAuthority() override;
    bool CheckBukkenOnlyAuthority() override;
    bool CheckAdminOnlyAuthority() override;
    // The rights gate of a function: 0 when allowed (authority 1, 2, 3 or 5); otherwise 1 after a
    // box that says so.
    std::int16_t CheckFunctionAuthority();

    std::string AddCaptionInfo(const std::string& sCaption) override;
    std::string AddCaptionInfoShort(const std::string& sCaption) override;

    std::string VPNLoginUserNmGet() override;
    // 4 when the user running the program has no row; 0 after an error.
    std::int32_t VPNReadAdminLevel() override;
    // Both texts are compared without surrounding spaces, the password with letter case. The login
    // name reaches the database as a value only. 0 for an unknown user, a wrong password or an
    // authority that is not a number; a database that cannot be read is logged (never with a
    // password) and raised with a text for the user.
    std::int32_t VPNReadAdminLevel2(const std::string& loginName, const std::string& password) override;
    // The name of the running user's authority; "権限未設定" when VPNマスタ has none.
    std::string VPNAdminNameGet() override;
    // The running user's display name; "使用者未設定" without a row.
    std::string VPNReadUserNameGet() override;

private:
    // The field of the first row of a parameterised query, read on a connection of its own;
    // nothing when no row comes back. Database errors reach the caller.
    std::optional<vb::Variant> FirstValue(std::string_view sql, const std::vector<vb::Variant>& parameters,
                                          std::string_view field);
};
