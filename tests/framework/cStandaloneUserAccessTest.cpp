/*
 * Checks that the standalone access answers without any sign-in. It accepts a database path and
 * password, reports itself as administrator but fails CheckBukkenOnlyAuthority, leaves captions
 * unchanged and names the edition from its symbol. Each multi-shop sign-in member must raise.
 */
#include "framework/cStandaloneUserAccess.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/vb/VbError.h"

namespace {

TEST(StandaloneUserAccess, HasNoSignInAndAnswersAsTheAdministratorWithoutADatabase) {
    cStandaloneUserAccess access;
    // The path names no file, so every answer below must come without opening it.
    access.DatabasePath("/nonexistent/B7VnDB.mdb");
    access.DatabasePassword("x");
    EXPECT_EQ(access.ApplicationSymbol(), "SA");
    EXPECT_TRUE(access.CheckAdminOnlyAuthority());
    EXPECT_FALSE(access.CheckBukkenOnlyAuthority());
    EXPECT_EQ(access.AddCaptionInfo("物件管理"), "物件管理");
    access.EditionSymbol("c");
    EXPECT_EQ(access.EditionName(), "賃貸");

    const std::pair<const char*, std::function<void()>> multiShopOnly[] = {
        {"VPNLoginUserNmGet", [&] { access.VPNLoginUserNmGet(); }},
        {"VPNReadAdminLevel", [&] { access.VPNReadAdminLevel(); }},
        {"VPNReadAdminLevel2", [&] { access.VPNReadAdminLevel2("admin", "admin6"); }},
        {"VPNAdminNameGet", [&] { access.VPNAdminNameGet(); }},
        {"VPNReadUserNameGet", [&] { access.VPNReadUserNameGet(); }},
    };
    // Each member must raise error number 17; any answer at all counts as a failure.
    for (const auto& [member, call] : multiShopOnly) {
        try {
            call();
            ADD_FAILURE() << member << " answered";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), 17) << member;
        }
    }
}

}  // namespace
