#include <gtest/gtest.h>

#include "framework/cB7VnConverterEx.h"
#include "framework/mSettings.h"

namespace {

TEST(BuildSettingsApplied, MakeTheMultiShopConverterOfThisBuild) {
    bool created = false;
    mSettings::SetUserAccessFactory([&] {
        created = true;
        return std::shared_ptr<IUserAccess>();
    });
    std::int32_t appType = 0;
    mSettings::ApplySettings(appType);
    EXPECT_EQ(appType, 1);
    EXPECT_TRUE(created);
    ASSERT_NE(dynamic_cast<cB7VnConverterEx*>(mSettings::CurrentConverter.get()), nullptr);
    EXPECT_EQ(mSettings::CurrentConverter->ApplicationType(), 1);
    EXPECT_EQ(mSettings::CurrentConverter->ApplicationTitle(), "＠tavik-vornel（Tessaran売買版）Ver.7 データコンバータ");
    mSettings::CurrentConverter.reset();
    mSettings::SetUserAccessFactory(nullptr);
}

}  // namespace
