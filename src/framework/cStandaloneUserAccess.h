#pragma once
#include <cstdint>
#include <string>

#include "framework/cUserAccessBase.h"

// The user context of the standalone edition: one user, who is the administrator, and no sign-in.
// The multi-shop questions (VPN...) raise error 17 without reading anything; the rights checks
// answer as for an administrator without reading the database.
class cStandaloneUserAccess : public cUserAccessBase {
public:
    std::string ApplicationSymbol() const override { return "SA"; }

    bool CheckSubKey() override { return false; }
    bool CheckFormAccessAuthority() override { return true; }
    bool CheckBukkenOnlyAuthority() override { return false; }
    bool CheckAdminOnlyAuthority() override { return true; }

    // No user name or authority to show: the caption unchanged.
    std::string AddCaptionInfo(const std::string& sCaption) override { return sCaption; }
    std::string AddCaptionInfoShort(const std::string& sCaption) override { return sCaption; }

    std::string VPNLoginUserNmGet() override;
    std::int32_t VPNReadAdminLevel() override;
    std::int32_t VPNReadAdminLevel2(const std::string& loginName, const std::string& password) override;
    std::string VPNAdminNameGet() override;
    std::string VPNReadUserNameGet() override;
};
