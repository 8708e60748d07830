#include <gtest/gtest.h>

#include "common/TempFolder.h"
#include "platform/vb/ErrorOf.h"
#include "support/mTextFile.h"

class mTextFileTest : public ::testing::Test {
protected:
    std::string bytes(const std::string& name) const { return testutil::TempFolder::read(path(name)); }
    std::string path(const std::string& name) const { return folder / name; }

    testutil::TempFolder folder;
};

TEST_F(mTextFileTest, Utf8WithAndWithoutMark) {
    mTextFile::WriteUtf8(path("a.txt"), "@年間年収@\r\n", true);
    EXPECT_EQ(bytes("a.txt"), "\xEF\xBB\xBF@年間年収@\r\n");
    EXPECT_EQ(mTextFile::ReadUtf8(path("a.txt")), "@年間年収@\r\n");
    mTextFile::WriteUtf8(path("a.txt"), "短い", false);  // replaces the longer file
    EXPECT_EQ(bytes("a.txt"), "短い");
    EXPECT_EQ(mTextFile::ReadUtf8(path("a.txt")), "短い");
}

TEST_F(mTextFileTest, AnsiFilesAreCp932) {
    mTextFile::WriteAnsi(path("b.ini"), "[物件]\r\nA=～①ｱ\r\n");
    EXPECT_EQ(bytes("b.ini"), "[\x95\xA8\x8C\x8F]\r\nA=\x81\x60\x87\x40\xB1\r\n");
    EXPECT_EQ(mTextFile::ReadAnsi(path("b.ini")), "[物件]\r\nA=～①ｱ\r\n");
}

TEST_F(mTextFileTest, MissingFileRaisesTheFileError) {
    EXPECT_EQ(vb::ErrorOf([&] { mTextFile::ReadUtf8(path("none.txt")); }), 53);
    EXPECT_NE(vb::ErrorOf([&] { mTextFile::WriteAnsi(path("no/such/folder.txt"), "x"); }), 0);
}
