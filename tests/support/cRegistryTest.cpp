#include <gtest/gtest.h>

#include "common/TempFolder.h"
#include "support/cRegistry.h"

namespace {

class cRegistryTest : public testing::Test {
protected:
    cRegistryTest() : reg(dir / "registry.dat") {
        reg.RegKey(cRegistry::HKEY_CURRENT_USER);
        reg.SubKey("Software\\Shop\\Convert");
    }

    testutil::TempFolder dir;
    cRegistry reg;
};

TEST_F(cRegistryTest, MissingValuesAnswerTheDefault) {
    reg.ValueName("Path");
    struct Case { vb::Variant def; std::string text; std::int32_t number; } cases[] = {
        {vb::Variant(), "", 0}, {vb::Variant("42"), "42", 42}, {vb::Variant(7), "7", 7}, {vb::Variant("x"), "x", 0},
    };
    for (const auto& c : cases) {
        reg.Default(c.def);
        EXPECT_EQ(reg.GetString(), c.text);
        EXPECT_EQ(reg.GetDWORD(), c.number);
    }
}

TEST_F(cRegistryTest, StringsRoundTripUnderAnExistingKey) {
    reg.ValueName("Folder");
    reg.SetValue("C:\\旧データ\\B6");
    EXPECT_EQ(reg.SetString(), 2) << "the key must exist";
    reg.SetSubKey();
    EXPECT_EQ(reg.SetString(), 0);
    EXPECT_EQ(reg.GetString(), "C:\\旧データ\\B6");

    reg.ValueName("Long");
    reg.SetValue(std::string(1024, 'x'));  // 1025 bytes with the closing NUL
    EXPECT_EQ(reg.SetString(), 0);
    reg.Default("too long");
    EXPECT_EQ(reg.GetString(), "too long");

    // A short string read as a number: its bytes over the default, little-endian.
    reg.ValueName("ab");
    reg.SetValue("ab");
    reg.SetString();
    reg.Default(0);
    EXPECT_EQ(reg.GetDWORD(), 0x6261);
    reg.Default(-1);
    EXPECT_EQ(reg.GetDWORD(), static_cast<std::int32_t>(0xFF006261u));

    reg.RegKey(0x1234);
    EXPECT_EQ(reg.SetString(), cRegistry::ERROR_INVALID_HANDLE);
}

TEST_F(cRegistryTest, EnumeratesSubKeys) {
    EXPECT_TRUE(reg.GetRegEnumKeys(cRegistry::HKEY_CURRENT_USER, "Software\\Shop").empty());
    reg.SetSubKey();
    reg.SubKey("Software\\Shop\\Backup");
    reg.SetSubKey();
    EXPECT_EQ(reg.GetRegEnumKeys(cRegistry::HKEY_CURRENT_USER, "software\\shop"),
              (std::vector<std::string>{"Convert", "Backup"}));
    EXPECT_TRUE(reg.GetRegEnumKeys(cRegistry::HKEY_CURRENT_USER, "Software\\Shop\\Backup").empty());
    EXPECT_TRUE(reg.GetRegEnumKeys(cRegistry::HKEY_LOCAL_MACHINE, "Software\\Shop").empty());
}

}  // namespace
