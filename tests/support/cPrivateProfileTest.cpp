#include <gtest/gtest.h>

#include <functional>

#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/text/Cp932.h"
#include "platform/vb/ErrorOf.h"
#include "support/cLogger2.h"
#include "support/cPrivateProfile.h"

namespace {

using vb::ErrorOf;

using testutil::TempFolder;

class cPrivateProfileTest : public testing::Test {
protected:
    void SetUp() override {
        file = dir.write("B_System/b_syscfg.ini", text::ToCp932("[Sec]\r\na=1\r\nb=2\r\nQuoted=\"  lead\"\r\n名前=値\r\n"));
        ini.FileName(file);
        ini.SectionName("Sec");
    }

    TempFolder dir;
    std::string file;
    cPrivateProfile ini;
};

TEST_F(cPrivateProfileTest, EmptyNamesRaiseError17BeforeTouchingTheFile) {
    struct Case {
        const char* what;
        bool needsKey;
        std::function<void(cPrivateProfile&)> call;
    } cases[] = {
        {"GetString", true, [](cPrivateProfile& p) { p.GetString(); }},
        {"GetStrValue", true, [](cPrivateProfile& p) { p.GetStrValue(); }},
        {"GetInteger", true, [](cPrivateProfile& p) { p.GetInteger(); }},
        {"SetString", true, [](cPrivateProfile& p) { p.SetString("x"); }},
        {"DeleteKeyName", true, [](cPrivateProfile& p) { p.DeleteKeyName(); }},
        {"DeleteSectionName", false, [](cPrivateProfile& p) { p.DeleteSectionName(); }},
        {"GetSectionValues", false, [](cPrivateProfile& p) { p.GetSectionValues(); }},
        {"SetSectionValues", false, [](cPrivateProfile& p) { p.SetSectionValues({"z=1"}); }},
    };
    const std::string before = TempFolder::read(file);
    for (const auto& c : cases) {
        for (int missing = 0; missing < 3; ++missing) {
            cPrivateProfile p;
            p.FileName(missing == 0 ? "" : file);
            p.SectionName(missing == 1 ? "" : "Sec");
            p.keyName(missing == 2 ? "" : "a");
            bool raises = missing < 2 || c.needsKey;
            EXPECT_EQ(ErrorOf([&] { c.call(p); }), raises ? 17 : 0) << c.what << " missing " << missing;
        }
    }
    // Only the calls that needed no key ran: the last of them replaced the section.
    EXPECT_NE(TempFolder::read(file), before);
    EXPECT_EQ(ini.GetSectionValues(), (std::vector<std::string>{"z=1", ""}));
}

TEST_F(cPrivateProfileTest, DefaultsOfMissingKeys) {
    struct Case { vb::Variant def; std::int32_t integer; std::string text; } cases[] = {
        {vb::Variant("12.5"), 12, "12.5"}, {vb::Variant("13.5"), 14, "13.5"}, {vb::Variant("7abc"), 7, "7abc"},
        {vb::Variant(), 0, ""},            {vb::Variant("abc"), 0, "abc"},    {vb::Variant(-2.5), -2, "-2.5"},
    };
    ini.keyName("missing");
    for (const auto& c : cases) {
        ini.Default(c.def);
        EXPECT_EQ(ini.GetInteger(), c.integer) << c.text;
        EXPECT_EQ(ini.GetIntValue(), c.integer) << c.text;
        EXPECT_EQ(ini.GetString(), c.text);
    }
}

TEST_F(cPrivateProfileTest, ReadsAndWritesValues) {
    ini.keyName("名前");
    EXPECT_EQ(ini.GetString(), "値");
    ini.keyName("Quoted");
    EXPECT_EQ(ini.GetString(), "  lead") << "leading blanks of a value are kept whole";
    ini.keyName("b");
    EXPECT_EQ(ini.GetInteger(), 2);
    EXPECT_NE(ini.SetStrValue("新"), 0);
    EXPECT_EQ(ini.GetStrValue(), "新");
    ini.DeleteKeyName();
    ini.Default("gone");
    EXPECT_EQ(ini.GetString(), "gone");
    ini.keyName("");
    ini.DeleteSectionName();
    EXPECT_TRUE(ini.GetSectionValues().empty());
}

TEST_F(cPrivateProfileTest, SectionsAsLinesWithTrailingEmptyElement) {
    EXPECT_EQ(ini.GetSectionValues(),
              (std::vector<std::string>{"a=1", "b=2", "Quoted=\"  lead\"", "名前=値", ""}));
    EXPECT_NE(ini.SetSectionValues({"a=1", "b=2"}), 0);
    EXPECT_EQ(ini.GetSectionValues(), (std::vector<std::string>{"a=1", "b=2", ""}));
    ini.SectionName("Nowhere");
    EXPECT_TRUE(ini.GetSectionValues().empty());
}

TEST_F(cPrivateProfileTest, FailedWriteAnswersZeroAndIsLogged) {
    auto& log = cLogger2::Instance();
    const auto path = log.OutputPath();
    const bool allow = log.AllowOutput();
    const auto level = log.OutputLevel();
    log.OutputPath(dir / "conv.log");
    log.AllowOutput(true);
    log.OutputLevel(0);

    fsys::SetAttributes(file, fsys::attr::ReadOnly);
    ini.keyName("a");
    EXPECT_EQ(ini.SetString("9"), 0);
    EXPECT_EQ(ini.SetSectionValues({"a=9"}), 0);
    EXPECT_EQ(ini.GetString(), "1");
    std::string logged = TempFolder::read(dir / "conv.log");

    log.OutputPath(path);
    log.AllowOutput(allow);
    log.OutputLevel(level);
    EXPECT_NE(logged.find("【WARN】[cPrivateProfile]"), std::string::npos) << logged;
}

}  // namespace
