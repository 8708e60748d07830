#include "platform/fs/WriteRecord.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/PrivateMounts.h"
#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/vb/ErrorOf.h"

namespace {

using testutil::TempFolder;
namespace stdfs = std::filesystem;

// A new installation whose folders an administrator linked onto one another: a mail folder onto
// its sibling, a picture onto a settings file, a folder in another case.
class Recorded : public testing::Test {
protected:
    Recorded() {
        dir.write("old/b_mail/1.eml", "first mail");
        dir.write("old/b_mail1/1.eml", "second mail");
        dir.write("old/pic.jpg", "jpeg");
        dir.write("new/B_system/B_syscfg.ini", "[Edition]\r\n");
        stdfs::create_directories(dir / "new/b_mail");
        stdfs::create_directories(dir / "new/b_jpeg/3");
        stdfs::create_directory_symlink("b_mail", dir / "new/b_mail1");
        stdfs::create_symlink("../../B_system/B_syscfg.ini", dir / "new/b_jpeg/3/t1p3.jpg");
    }
    std::string At(const std::string& relative) const { return dir / relative; }

    TempFolder dir;
    fsys::WriteRecord record;
};

// Each pair of writes lands on one file by another way: the second writer's is refused, naming
// where it lands, and the first one's content stays; the writer in hand may write again.
TEST_F(Recorded, ASecondWriterOnAFileIsRefusedWhereverItsPathLeads) {
    const struct {
        const char* name;
        std::function<void()> first, second;
        const char* second_path;  // as written
        const char* file;         // where both land
        const char* kept;
    } cases[] = {
        {"folder link", [&] { fsys::CopyFile(At("old/b_mail/1.eml"), At("new/b_mail/1.eml")); },
         [&] { fsys::CopyFile(At("old/b_mail1/1.eml"), At("new/b_mail1/1.eml")); }, "new/b_mail1/1.eml",
         "new/b_mail/1.eml", "first mail"},
        {"file link", [&] { fsys::ReplaceFile(At("new/B_system/B_syscfg.ini"), "[Edition]\r\nVersion_7=OK\r\n"); },
         [&] { fsys::CopyFile(At("old/pic.jpg"), At("new/b_jpeg/3/t1p3.jpg")); }, "new/b_jpeg/3/t1p3.jpg",
         "new/B_system/B_syscfg.ini", "[Edition]\r\nVersion_7=OK\r\n"},
        {"new file, then a link to it", [&] { fsys::CopyFileToNew(At("old/b_mail/1.eml"), At("new/b_mail/2.eml")); },
         [&] { fsys::ReplaceFile(At("new/b_mail1/2.eml"), "replaced"); }, "new/b_mail1/2.eml", "new/b_mail/2.eml",
         "first mail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.Clear();
        const fsys::WriteRecord::Keeping step(record);
        {
            const fsys::WriteRecord::Keeping as(record, "first");
            c.first();
            // The same writer again (a file mended after its copy) is one write.
            EXPECT_FALSE(vb::RaisedBy(c.first));
        }
        const fsys::WriteRecord::Keeping as(record, "second");
        const std::string landing = stdfs::weakly_canonical(At(c.file)).string();
        EXPECT_EQ(record.TakenBy(At(c.second_path)), landing);
        const auto error = vb::RaisedBy(c.second);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), fsys::err::FileAlreadyExists);
        EXPECT_NE(error->Description().find(At(c.second_path)), std::string::npos) << error->Description();
        EXPECT_NE(error->Description().find(landing), std::string::npos) << error->Description();
        EXPECT_EQ(TempFolder::read(At(c.file)), c.kept);
    }
}

// A new run starts empty; a file deleted, or written while no record is kept, is no one's; a file
// converted where it lies is one write with the write that put it there.
TEST_F(Recorded, OnlyWritesOfTheRunWhileItIsKeptCount) {
    {
        const fsys::WriteRecord::Keeping as(record, "first");
        fsys::CopyFile(At("old/b_mail/1.eml"), At("new/b_mail/1.eml"));
        fsys::ReplaceFile(At("new/b_mail/work"), "work");
        fsys::DeleteFile(At("new/b_mail/work"));
        // Up to date, a file left as it is stays the writer's all the same.
        record.Claim(At("new/B_system/B_syscfg.ini"));
    }
    fsys::ReplaceFile(At("new/b_mail1/1.eml"), "no record kept");
    {
        // A file the run put there, converted where it lies: one write with the copy.
        const fsys::WriteRecord::Keeping inPlace(record, At("new/b_mail1/1.eml"), true);
        EXPECT_FALSE(record.TakenBy(At("new/b_mail1/1.eml")));
        EXPECT_FALSE(vb::RaisedBy([&] { fsys::ReplaceFile(At("new/b_mail1/1.eml"), "converted"); }));
    }
    const fsys::WriteRecord::Keeping as(record, "second");
    EXPECT_TRUE(record.TakenBy(At("new/b_mail1/1.eml")));
    EXPECT_TRUE(record.TakenBy(At("new/b_jpeg/3/t1p3.jpg")));
    EXPECT_FALSE(record.TakenBy(At("new/b_mail1/work")));
    EXPECT_FALSE(vb::RaisedBy([&] { fsys::ReplaceFile(At("new/b_mail1/work"), "again"); }));
    record.Clear();
    EXPECT_FALSE(record.TakenBy(At("new/b_mail1/1.eml")));
    EXPECT_FALSE(vb::RaisedBy([&] { fsys::ReplaceFile(At("new/b_mail1/1.eml"), "next run"); }));
    EXPECT_EQ(TempFolder::read(At("new/b_mail/1.eml")), "next run");
    // A file no write of the run put there, converted where it lies, is taken for no one: an old
    // file whose destination it is still goes there.
    {
        const fsys::WriteRecord::Keeping inPlace(record, At("new/B_system/B_syscfg.ini"), true);
        EXPECT_TRUE(record.TakenBy(At("new/b_mail/1.eml")));
        fsys::ReplaceFile(At("new/B_system/B_syscfg.ini"), "[Edition]\r\nVersion_7=OK\r\n");
        record.Claim(At("new/B_system/B_syscfg.ini"));
    }
    const fsys::WriteRecord::Keeping old(record, At("old/B_system/B_syscfg.ini"));
    EXPECT_FALSE(record.TakenBy(At("new/b_jpeg/3/t1p3.jpg")));
}

// A folder mounted a second time in the new installation is one folder: a write there through the
// second mount lands on the file the first path wrote, and is refused.
TEST_F(Recorded, AFolderMountedTwiceIsOneFolder) {
    stdfs::create_directories(At("new/b_mail2"));
    const auto run = testutil::InPrivateMounts([&]() -> std::string {
        if (std::string failed = testutil::BindMount(At("new/b_mail"), At("new/b_mail2")); !failed.empty()) return failed;
        const fsys::WriteRecord::Keeping step(record);
        {
            const fsys::WriteRecord::Keeping as(record, "first");
            fsys::CopyFile(At("old/b_mail/1.eml"), At("new/b_mail/1.eml"));
        }
        const fsys::WriteRecord::Keeping as(record, "second");
        const auto error = vb::RaisedBy([&] { fsys::CopyFile(At("old/b_mail1/1.eml"), At("new/b_mail2/1.eml")); });
        if (!error || error->Number() != fsys::err::FileAlreadyExists) return "the second write through the mount was not refused";
        return TempFolder::read(At("new/b_mail/1.eml")) == "first mail" ? "" : "the first write was replaced";
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
}

}  // namespace
