#include <gtest/gtest.h>

#include "platform/vb/VbError.h"
#include "support/cShlwPath.h"
#include "support/mShlwPath.h"

namespace {

struct PathCase {
    const char* in;
    const char* out;
};

}  // namespace

TEST(cShlwPath, AddAndRemoveTrailingSeparator) {
    const PathCase add[] = {{"", "/"}, {"/", "/"}, {"/a", "/a/"}, {"/a/", "/a/"}};
    for (const auto& c : add) EXPECT_EQ(AddBackslash(c.in), c.out) << c.in;
    const PathCase remove[] = {{"", ""}, {"/a//", "/a/"}, {"/a/", "/a"}, {"/a", "/a"}};
    for (const auto& c : remove) EXPECT_EQ(RemoveBackslash(c.in), c.out) << c.in;
}

TEST(cShlwPath, PathParts) {
    struct Case { const char* path; const char* folderWith; const char* folderWithout; const char* strip; const char* fileName; } cases[] = {
        {"/a/b.txt", "/a/", "/a", "b.txt", "b"},
        {"/a/b.c.txt", "/a/", "/a", "b.c.txt", "b.c"},
        {"/a.b/c", "/a.b/", "/a.b", "c", "c"},
        {"/a/Ver.6/file", "/a/Ver.6/", "/a/Ver.6", "file", "file"},
        {"readme", "readme", "readme", "readme", "readme"},
        {"abc", "abc", "abc", "abc", "abc"},
        {".ini", ".ini", ".ini", ".ini", ""},
        {"/a/", "/a/", "/a", "", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindPathName(c.path, true), c.folderWith) << c.path;
        EXPECT_EQ(FindPathName(c.path, false), c.folderWithout) << c.path;
        EXPECT_EQ(StripPath(c.path), c.strip) << c.path;
        EXPECT_EQ(FindFileName(c.path), c.fileName) << c.path;
    }
}

TEST(cShlwPath, ExtensionsAreLookedForInTheFileNameOnly) {
    struct Case { const char* path; const char* withDot; const char* withoutDot; const char* removed; } cases[] = {
        {"/a/b.txt", ".txt", "txt", "/a/b"},
        {"a.tar.gz", ".gz", "gz", "a.tar"},
        {"/a/Ver.6/file.ini", ".ini", "ini", "/a/Ver.6/file"},
        {"/a/b.", ".", "", "/a/b"},
        {".ini", ".ini", "ini", ""},
        {"/a/Ver.6/file", "/a/Ver.6/file", "/a/Ver.6/file", nullptr},  // a folder's dot is no extension
        {"abc", "abc", "abc", nullptr},
    };
    const cShlwPath path;
    for (const auto& c : cases) {
        EXPECT_EQ(FindExtension(c.path, true), c.withDot) << c.path;
        EXPECT_EQ(FindExtension(c.path, false), c.withoutDot) << c.path;
        if (c.removed) {
            EXPECT_EQ(path.RemoveExtension(c.path), c.removed) << c.path;
            continue;
        }
        try {
            path.RemoveExtension(c.path);
            ADD_FAILURE() << c.path;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), vb::err::InvalidProcedureCall);
        }
    }
    EXPECT_EQ(path.RenameExtension("/a/b.txt", "bak"), "/a/b.bak");
}

TEST(cShlwPath, FolderNamesAndPathKinds) {
    const cShlwPath path;
    EXPECT_EQ(path.FindFolderName("/a/b/"), "b");
    EXPECT_EQ(path.FindFolderName("/a/b"), "b");
    EXPECT_EQ(path.FindFolderName(""), "");
    EXPECT_TRUE(path.IsUNC("//server/share"));
    EXPECT_TRUE(path.IsUNC("\\\\server\\share"));
    EXPECT_FALSE(path.IsUNC("/"));
    EXPECT_TRUE(path.IsURL("http://x"));
    EXPECT_FALSE(path.IsURL("/a/b"));
    EXPECT_EQ(path.StrStr("abcABC", "C", true), "C");
    EXPECT_EQ(path.StrStr("abcABC", "C", false), "cABC");
    EXPECT_EQ(path.StrStr("abc", "x", false), "");
}

TEST(cShlwPath, FormatKBSizeRoundsAsTheUnitsRequire) {
    struct Case { double bytes; const char* text; } cases[] = {
        {0, "0 ﾊﾞｲﾄ"},
        {512, "512 ﾊﾞｲﾄ"},  // 0.5 KB rounds to the even 0: no unit yet
        {513, "0.5 KB"},
        {1024, "1. KB"},
        {1152, "1.13 KB"},  // exactly 1.125: the half rounds up
        {1536, "1.5 KB"},
        {1048576, "1. MB"},
        {600 * 1024, "0.59 MB"},
        {1500000000, "1.4 GB"},
        {1024.0 * 1024 * 1024 * 1024 * 1500, "1,500. TB"},
        {-5, "-5 ﾊﾞｲﾄ"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatKBSize(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(FormatKBSize(vb::Currency::fromDouble(2048)), "2. KB");
}

TEST(cShlwPath, FromTimeIntervalWritesHoursMinutesSeconds) {
    struct Case { std::int32_t ms; const char* text; } cases[] = {
        {0, "0秒"},          {500, "0秒"},        {1500, "2秒"},          {2500, "2秒"},
        {60000, "60秒"},     {60001, "1分"},      {60500, "1分"},         {61000, "1分1秒"},
        {120000, "2分"},     {3600000, "60分"},   {3659000, "60分59秒"},  {3660000, "1時間1分"},
        {7200000, "2時間"},  {7259000, "2時間"},
    };
    for (const auto& c : cases) EXPECT_EQ(FromTimeInterval(c.ms), c.text) << c.ms;
}
