/*
 * Checks that applying this build's settings sets the application type to 1 and installs a
 * cTessaranUserAccess and a cB7VnConverterEx whose type and title match.
 */
#include <gtest/gtest.h>

#include "framework/cB7VnConverterEx.h"
#include "framework/cTessaranUserAccess.h"
#include "framework/mSettings.h"

namespace {

TEST(BuildSettingsApplied, MakeTheMultiShopConverterOfThisBuild) {
    std::int32_t appType = 0;
    mSettings::ApplySettings(appType);
    EXPECT_EQ(appType, 1);
    EXPECT_NE(dynamic_cast<cTessaranUserAccess*>(mSettings::CurrentUserAccess.get()), nullptr);
    // ASSERT ends the test here, so the calls below never reach a null converter.
    ASSERT_NE(dynamic_cast<cB7VnConverterEx*>(mSettings::CurrentConverter.get()), nullptr);
    EXPECT_EQ(mSettings::CurrentConverter->ApplicationType(), 1);
    EXPECT_EQ(mSettings::CurrentConverter->ApplicationTitle(), "＠tavik-vornel（Tessaran売買版）Ver.7 データコンバータ");
    // Both are static and shared, so they are cleared to keep them out of later tests.
    mSettings::CurrentConverter.reset();
    mSettings::CurrentUserAccess.reset();
}

}  // namespace
