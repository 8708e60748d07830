#include "framework/cTessaranUserAccess.h"

#include "platform/jet/Database.h"
#include "platform/os/SystemInfo.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cLogger2.h"

namespace {

constexpr const char* kUserByLogin = "SELECT * FROM [VPN管理者マスタ] WHERE [ログイン名] = ?";
// The login name buffer of the original held 255 characters, its terminator included.
constexpr std::int32_t kLoginNameChars = 254;

}  // namespace

std::optional<vb::Variant> cTessaranUserAccess::FirstValue(std::string_view sql,
                                                           const std::vector<vb::Variant>& parameters,
                                                           std::string_view field) {
    cUntouchedRead db = ReadDatabase();
    std::shared_ptr<jet::Recordset> rs = db->OpenRecordset(sql, parameters);
    if (rs->Eof()) return std::nullopt;
    return rs->Fields(field).Value();
}

std::string cTessaranUserAccess::VPNLoginUserNmGet() { return vb::Left(os::UserName(), kLoginNameChars); }

std::int32_t cTessaranUserAccess::VPNReadAdminLevel() {
    try {
        std::optional<vb::Variant> level = FirstValue(kUserByLogin, {VPNLoginUserNmGet()}, "権限番号");
        return level ? level->toLong() : 4;
    } catch (const vb::VbError&) {
        return 0;
    }
}

std::int32_t cTessaranUserAccess::VPNReadAdminLevel2(const std::string& loginName, const std::string& password) {
    std::optional<vb::Variant> stored;
    std::optional<vb::Variant> level;
    try {
        cUntouchedRead db = ReadDatabase();
        std::shared_ptr<jet::Recordset> rs = db->OpenRecordset(kUserByLogin, {vb::Trim(loginName)});
        if (!rs->Eof()) {
            stored = rs->Fields("パスワード").Value();
            level = rs->Fields("権限番号").Value();
        }
    } catch (const vb::VbError& e) {
        // Not "user not found": the user is told that the database could not be read. The engine's
        // texts name files and tables, never a password.
        cLogger2::Instance().WarnOut("[cTessaranUserAccess.VPNReadAdminLevel2] サインインの確認でデータベースを読み込めませんでした",
                                     e.Number(), e.Description(), e.Source());
        throw vb::VbError(e.Number(), "旧システムのデータベースを読み込めないため、ログインを確認できません。\r\n" + e.Description(),
                          "cTessaranUserAccess.VPNReadAdminLevel2");
    }
    if (!stored || vb::Trim(stored->text()) != vb::Trim(password)) return 0;
    try {
        return level->toLong();
    } catch (const vb::VbError&) {
        return 0;  // a Null authority signs nobody in
    }
}

std::string cTessaranUserAccess::VPNAdminNameGet() {
    const std::int32_t level = VPNReadAdminLevel();
    try {
        std::optional<vb::Variant> name = FirstValue(
            "SELECT [名称] FROM [VPNマスタ] WHERE [区分ID] = 1 AND [登録NO] = ?", {vb::Variant(level)}, "名称");
        return name ? name->text() : "権限未設定";
    } catch (const vb::VbError&) {
        return {};
    }
}

std::string cTessaranUserAccess::VPNReadUserNameGet() {
    try {
        std::optional<vb::Variant> name = FirstValue(kUserByLogin, {VPNLoginUserNmGet()}, "使用者名");
        return name ? name->text() : "使用者未設定";
    } catch (const vb::VbError&) {
        return {};
    }
}

bool cTessaranUserAccess::CheckSubKey() { return VPNReadAdminLevel() > 1; }

bool cTessaranUserAccess::CheckFormAccessAuthority() {
    const std::int32_t level = VPNReadAdminLevel();
    return level == 1 || level == 2 || level == 5;
}

bool cTessaranUserAccess::CheckBukkenOnlyAuthority() { return VPNReadAdminLevel() == 5; }

bool cTessaranUserAccess::CheckAdminOnlyAuthority() { return VPNReadAdminLevel() == 1; }

std::int16_t cTessaranUserAccess::CheckFunctionAuthority() {
    const std::int32_t level = VPNReadAdminLevel();
    if (level == 1 || level == 2 || level == 3 || level == 5) return 0;
    ui::MsgBox("この機能を使用できる権限がありません！！", 16, "権限の確認");
    return 1;
}

std::string cTessaranUserAccess::AddCaptionInfo(const std::string& sCaption) {
    return sCaption + " ＜ユーザー名 [" + VPNReadUserNameGet() + "] ／ 権限 [" + VPNAdminNameGet() + "]＞";
}

std::string cTessaranUserAccess::AddCaptionInfoShort(const std::string& sCaption) {
    return sCaption + " ＜[" + VPNReadUserNameGet() + "]／[" + VPNAdminNameGet() + "]＞";
}
