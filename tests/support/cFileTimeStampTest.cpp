#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/vb/ErrorOf.h"
#include "support/cFileOperation.h"
#include "support/cFileTimeStamp.h"

namespace {

using testutil::TempFolder;

TEST(cFileTimeStamp, LastWriteTimeRoundTripsAndLeavesTheOtherTimes) {
    TempFolder dir;
    auto f = dir.write("b_system/b_syscfg.ini", "x");
    timespec times[2] = {{1'500'000'000, 0}, {1'500'000'100, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    cFileTimeStamp stamp;
    const vb::Date access = stamp.GetLastAccessTime(f);
    const vb::Date created = stamp.GetCreationTime(f);
    const vb::Date dates[] = {vb::Date::fromParts(2019, 12, 31, 23, 59, 59), vb::Date::fromParts(2024, 2, 29, 0, 0, 1)};
    for (const auto& d : dates) {
        stamp.SetLastWriteTime(f, d);
        EXPECT_EQ(stamp.GetLastWriteTime(f), d);
        EXPECT_EQ(stamp.GetLastAccessTime(f), access);
        EXPECT_EQ(stamp.GetCreationTime(f), created);
    }
    stamp.SetLastAccessTime(f, dates[0]);
    EXPECT_EQ(stamp.GetLastAccessTime(f), dates[0]);
    EXPECT_EQ(stamp.GetLastWriteTime(f), dates[1]);

    // A read-only file takes the time too, so a copied read-only file keeps its source's time.
    fsys::SetAttributes(f, fsys::attr::ReadOnly);
    stamp.SetLastWriteTime(f, dates[0]);
    EXPECT_EQ(stamp.GetLastWriteTime(f), dates[0]);
}

TEST(cFileTimeStamp, MissingFile) {
    TempFolder dir;
    cFileTimeStamp stamp;
    EXPECT_EQ(vb::ErrorOf([&] { stamp.GetLastWriteTime(dir / "none.ini"); }), 53);
    stamp.SetLastWriteTime(dir / "none.ini", vb::Date::fromParts(2020, 1, 1));
    EXPECT_FALSE(fsys::FileExists(dir / "none.ini"));
}

TEST(cFileTimeStamp, ComparesWholeSeconds) {
    TempFolder dir;
    auto a = dir.write("a", ""), b = dir.write("b", "");
    struct Case { long aSec, aNsec, bSec, bNsec; int sign; } cases[] = {
        {100, 900'000'000, 100, 0, 0}, {101, 0, 100, 999'999'999, 1}, {99, 0, 100, 0, -1},
    };
    cFileTimeStamp stamp;
    for (const auto& c : cases) {
        timespec ta[2] = {{0, UTIME_OMIT}, {c.aSec, c.aNsec}}, tb[2] = {{0, UTIME_OMIT}, {c.bSec, c.bNsec}};
        ::utimensat(AT_FDCWD, a.c_str(), ta, 0);
        ::utimensat(AT_FDCWD, b.c_str(), tb, 0);
        int r = stamp.CompareLastWriteTime(a, b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.aSec;
    }
}

TEST(cFileOperation, FindsFirstMatchAndStampsUnlessOpen) {
    TempFolder dir;
    dir.write("b_jpeg/1/MOVIE01.mpg", "");
    auto wmv = dir.write("b_jpeg/1/movie01.wmv", "");
    cFileOperation op;
    op.filePath(dir / "b_jpeg/1/movie01.*");
    EXPECT_EQ(op.Find(), "MOVIE01.mpg");
    op.filePath(dir / "b_jpeg/2/movie01.*");
    EXPECT_EQ(op.Find(), "");

    timespec old[2] = {{0, UTIME_OMIT}, {1'000'000'000, 0}};
    ::utimensat(AT_FDCWD, wmv.c_str(), old, 0);
    op.filePath(wmv);
    {
        std::ifstream heldByAnother(wmv);
        op.TimeStumpChange();
        EXPECT_EQ(fsys::LastWriteTime(wmv), 1'000'000'000);
    }
    op.TimeStumpChange();
    EXPECT_GT(fsys::LastWriteTime(wmv), 1'000'000'000);
}

}  // namespace
