#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/vb/ErrorOf.h"
#include "support/mTextFile.h"

namespace fs = std::filesystem;

class mTextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("mTextFileTest-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string bytes(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    fs::path folder;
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
