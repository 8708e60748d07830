#include "platform/fs/WriteFence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/vb/VbError.h"

namespace {

using testutil::TempFolder;
namespace stdfs = std::filesystem;

// The error a call raises, if any.
std::optional<vb::VbError> Raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::VbError& e) {
        return e;
    }
    return std::nullopt;
}

// An old installation, a new one whose folders an administrator placed with links (relative,
// chained, dangling, in a loop), and a folder outside both.
class Placed : public testing::Test {
protected:
    Placed() {
        dir.write("old/b_system/schedul/c1.ini", "[c1]\r\n");
        dir.write("old/b_jpeg/4/a.jpg", "jpeg");
        dir.write("else/real.ini", "[real]\r\n");
        dir.write("new/plain/x.ini", "[x]\r\n");
        dir.write("src.ini", "[src]\r\n");
        stdfs::create_directories(dir / "new/B_system");
        stdfs::create_directory_symlink("../../old/b_system/schedul", dir / "new/B_system/schedul");
        stdfs::create_directory_symlink(dir / "else/hop", dir / "new/chain");
        stdfs::create_directory_symlink(dir / "old/b_jpeg", dir / "else/hop");
        stdfs::create_directory_symlink(dir / "nowhere/x", dir / "new/dangling");
        stdfs::create_symlink(dir / "new/loop2", dir / "new/loop1");
        stdfs::create_symlink(dir / "new/loop1", dir / "new/loop2");
        stdfs::create_symlink(dir / "else/real.ini", dir / "new/file.ini");
        stdfs::create_directory_symlink(dir / "else", dir / "new/up");
        stdfs::create_directory_symlink(dir / "old", dir / "new/B7");
        // Names copied from the old system keep their CP932 bytes: "画像" and "設定.ini".
        stdfs::create_directory_symlink(dir / "old/b_jpeg", dir / "new/\x89\xe6\x91\x9c");
        stdfs::create_symlink(dir / "else/real.ini", dir / "new/\x90\xdd\x92\xe8.ini");
    }
    std::string At(const std::string& relative) const { return dir / relative; }
    std::map<std::string, std::string> OldState() const {
        std::map<std::string, std::string> state;
        for (const auto& e : stdfs::recursive_directory_iterator(At("old")))
            state[e.path().string()] = e.is_regular_file() ? TempFolder::read(e.path().string()) : "/";
        return state;
    }

    TempFolder dir;
};

TEST_F(Placed, AWriteLandsWhereEveryLinkOnItsPathLeads) {
    struct Case {
        const char* path;
        const char* landing;
        const char* dangling;
    };
    const Case cases[] = {
        {"new/plain/x.ini", "new/plain/x.ini", ""},
        {"new/plain/missing/y.ini", "new/plain/missing/y.ini", ""},
        // A relative link to a folder, to a file in it and to a name not made yet.
        {"new/B_system/schedul/c1.ini", "old/b_system/schedul/c1.ini", ""},
        {"new/B_system/schedul/c9.ini", "old/b_system/schedul/c9.ini", ""},
        // Through a chain of links, and on below it past names that do not exist yet.
        {"new/chain/4/a.jpg", "old/b_jpeg/4/a.jpg", ""},
        {"new/chain/5/sub/b.jpg", "old/b_jpeg/5/sub/b.jpg", ""},
        {"new/file.ini", "else/real.ini", ""},
        {"new/画像/4/a.jpg", "old/b_jpeg/4/a.jpg", ""},
        {"new/設定.ini", "else/real.ini", ""},
        // ".." is taken in the folder the link leads to, as the system takes it.
        {"new/up/../old/b_jpeg/4/a.jpg", "old/b_jpeg/4/a.jpg", ""},
        {"new/dangling/a/b.ini", "nowhere/x/a/b.ini", "new/dangling"},
        {"new/loop1", "new/loop1", "new/loop1"},
        {"new/loop1/a", "new/loop1/a", "new/loop1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fsys::WhereWriteLands(At(c.path)), At(c.landing));
        EXPECT_EQ(fsys::DanglingLinkOn(At(c.path)), *c.dangling ? At(c.dangling) : std::string());
    }
}

TEST_F(Placed, NoWriteOfTheFileLayerLandsInAFencedTreeWhileTheFenceStands) {
    const std::string source = At("src.ini");
    struct Write {
        const char* name;
        const char* path;
        const char* link;  // the link the refusal names, if any
        std::function<void(const std::string&)> write;
    };
    const Write writes[] = {
        {"CopyFile", "new/B_system/schedul/c1.ini", "new/B_system/schedul", [&](const std::string& p) { fsys::CopyFile(source, p); }},
        {"CopyFileToNew", "new/B_system/schedul/c9.ini", "new/B_system/schedul",
         [&](const std::string& p) { fsys::CopyFileToNew(source, p); }},
        {"ReplaceFile", "new/chain/4/a.jpg", "new/chain", [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
        {"CreateFolders", "new/chain/5/sub", "new/chain", [](const std::string& p) { fsys::CreateFolders(p); }},
        {"DeleteFile", "new/chain/4/a.jpg", "new/chain", [](const std::string& p) { fsys::DeleteFile(p); }},
        {"DeleteFolder", "new/chain/4", "new/chain", [](const std::string& p) { fsys::DeleteFolder(p); }},
        {"Move", "new/chain/4/moved.jpg", "new/chain", [&](const std::string& p) { fsys::Move(source, p); }},
        {"SetAttributes", "new/B_system/schedul/c1.ini", "new/B_system/schedul",
         [](const std::string& p) { fsys::SetAttributes(p, fsys::attr::ReadOnly); }},
        {"SetLastWriteTime", "new/B_system/schedul/c1.ini", "new/B_system/schedul",
         [](const std::string& p) { fsys::SetLastWriteTime(p, 1'000'000'000); }},
        {"ReplaceFile into the tree itself", "old/b_system/schedul/c1.ini", "",
         [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
    };
    const auto before = OldState();
    {
        const fsys::WriteFence fence(At("old"), At("new"), "コンバート元");
        for (const Write& w : writes) {
            SCOPED_TRACE(w.name);
            const auto error = Raised([&] { w.write(At(w.path)); });
            ASSERT_TRUE(error);
            EXPECT_EQ(error->Number(), 70);
            EXPECT_NE(error->Description().find("(" + At(w.path) + ")"), std::string::npos) << error->Description();
            const std::string why = *w.link ? At(w.link) + " はコンバート元の " : ") コンバート元の中にあります。";
            EXPECT_NE(error->Description().find(why), std::string::npos) << error->Description();
            EXPECT_NE(error->Description().find("コンバート元には書き込みません。"), std::string::npos);
        }
        EXPECT_EQ(OldState(), before);
        EXPECT_TRUE(stdfs::exists(source));
        // A link elsewhere is written through, and stays a link.
        fsys::CopyFile(source, At("new/file.ini"));
        EXPECT_EQ(TempFolder::read(At("else/real.ini")), "[src]\r\n");
        EXPECT_TRUE(stdfs::is_symlink(At("new/file.ini")));
        fsys::ReplaceFile(At("new/plain/x.ini"), "[x2]\r\n");
    }
    // The fence stands only as long as its owner.
    fsys::ReplaceFile(At("new/B_system/schedul/c9.ini"), "[c9]\r\n");
    EXPECT_EQ(TempFolder::read(At("old/b_system/schedul/c9.ini")), "[c9]\r\n");
}

// A program folder kept inside the old one is written; the rest of the old folder is not, whichever
// way a path reaches it.
TEST_F(Placed, AProgramFolderInsideTheFencedTreeIsOpen) {
    const fsys::WriteFence fence(At("old"), At("old/B7"));
    dir.write("old/B7/B_system/B_syscfg.ini", "");
    fsys::ReplaceFile(At("old/B7/B_system/B_syscfg.ini"), "[Edition]\r\n");
    fsys::CreateFolders(At("new/B7/B7/b_jpeg"));  // new/B7 leads to old
    EXPECT_TRUE(stdfs::is_directory(At("old/B7/b_jpeg")));
    EXPECT_EQ(Raised([&] { fsys::ReplaceFile(At("old/B7/../b_system/x.ini"), "x"); })->Number(), 70);
    EXPECT_EQ(Raised([&] { fsys::CreateFolders(At("new/B7/b_html")); })->Number(), 70);
    EXPECT_FALSE(fsys::FencedBy(At("new/plain/x.ini")));
    const auto fenced = fsys::FencedBy(At("new/B7/b_html/a.html"));
    ASSERT_TRUE(fenced);
    EXPECT_EQ(fenced->link, At("new/B7"));
    EXPECT_EQ(fenced->landing, At("old/b_html/a.html"));
}

// A folder link that leads to nothing (an unmounted share) is named where a write below it fails.
TEST_F(Placed, AWriteBelowADanglingLinkNamesTheLink) {
    for (const auto& write : std::vector<std::function<void()>>{
             [&] { fsys::CreateFolders(At("new/dangling/a")); },
             [&] { fsys::CopyFile(At("src.ini"), At("new/dangling/b.ini")); },
             [&] { fsys::ReplaceFile(At("new/dangling/c.ini"), "c"); },
             [&] { fsys::Move(At("src.ini"), At("new/dangling/d.ini")); },
             [&] { fsys::DeleteFolder(At("new/dangling/e")); }}) {
        const auto error = Raised(write);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), 76);
        EXPECT_NE(error->Description().find(At("new/dangling") + " はリンク先のないリンクです。"), std::string::npos)
            << error->Description();
    }
    EXPECT_FALSE(stdfs::exists(At("nowhere")));
}

}  // namespace
