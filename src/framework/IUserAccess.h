#pragma once
#include <cstdint>
#include <string>

// The user context of a run: who a user of the target system is and what the user may do, read
// from the users' tables of a database. cTessaranUserAccess (multi-shop edition) and
// cStandaloneUserAccess implement it; the build settings hold one for the whole run.
class IUserAccess {
public:
    virtual ~IUserAccess() = default;

    virtual void EditionSymbol(const std::string& symbol) = 0;
    virtual std::string ApplicationSymbol() const = 0;
    virtual bool CheckSubKey() = 0;
    virtual void DatabasePath(const std::string& path) = 0;
    virtual void DatabasePassword(const std::string& password) = 0;
    virtual bool CheckFormAccessAuthority() = 0;
    virtual bool CheckBukkenOnlyAuthority() = 0;
    virtual bool CheckAdminOnlyAuthority() = 0;
    virtual void HardkeyUser(std::int32_t hardkeyId, const std::string& vData) = 0;
    virtual std::string HardkeyUser(std::int32_t hardkeyId) = 0;
    virtual void HardkeyAuthority(std::int32_t hardkeyId, std::int32_t vData) = 0;
    virtual std::int32_t HardkeyAuthority(std::int32_t hardkeyId) = 0;
    virtual void HardkeyStartupDisp(std::int32_t hardkeyId, bool vData) = 0;
    virtual bool HardkeyStartupDisp(std::int32_t hardkeyId) = 0;
    virtual bool TableExists(const std::string& sTableName) = 0;
    virtual void SysCfgFilePath(const std::string& path) = 0;
    virtual std::string SelectTableName(const std::string& sSelectNum) = 0;
    virtual void SelectTableName(const std::string& sSelectNum, const std::string& vData) = 0;
    virtual std::string AddCaptionInfo(const std::string& sCaption) = 0;
    virtual std::string AddCaptionInfoShort(const std::string& sCaption) = 0;
    virtual std::string VPNLoginUserNmGet() = 0;
    virtual std::int32_t VPNReadAdminLevel() = 0;
    // The sign-in check: the authority number of the user with this login name and password, 0 when
    // no such user is found. A database that cannot be read raises vb::VbError, whose description
    // is the text to show the user (it never holds a password); it is not answered with 0.
    virtual std::int32_t VPNReadAdminLevel2(const std::string& loginName, const std::string& password) = 0;
    virtual std::string VPNAdminNameGet() = 0;
    virtual std::string VPNReadUserNameGet() = 0;
};
