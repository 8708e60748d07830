#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/CrashedWriter.h"
#include "common/PipeInPlace.h"
#include "common/ScopedEnvironment.h"
#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FolderWalk.h"
#include "platform/fs/PathResolver.h"
#include "platform/fs/WriteFence.h"
#include "platform/vb/ErrorOf.h"

namespace {

using vb::ErrorOf;

using testutil::TempFolder;
namespace stdfs = std::filesystem;

void SetTime(const std::string& path, std::int64_t seconds, long nanoseconds) {
    timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::int64_t NanosecondsOf(const std::string& path) {
    struct stat st;
    ::stat(path.c_str(), &st);
    return st.st_mtim.tv_nsec;
}

bool ReadOnly(const std::string& path) { return fsys::GetAttributes(path) & fsys::attr::ReadOnly; }

struct CopyCase {
    const char* name;
    bool sourceReadOnly;
    bool destinationExists;
    bool destinationReadOnly;
};

class Copy : public testing::TestWithParam<CopyCase> {
protected:
    TempFolder dir;
};

// CopyFileToNew is told the destination is new; where it is not, it must do what CopyFile does.
const std::vector<std::pair<const char*, std::function<std::uintmax_t(const std::string&, const std::string&)>>> copiers = {
    {"CopyFile", fsys::CopyFile}, {"CopyFileToNew", fsys::CopyFileToNew}};

TEST_P(Copy, KeepsLastWriteTimeInWholeSecondsAndLeavesCopyWritable) {
    const auto& c = GetParam();
    for (const auto& [name, copy] : copiers) {
        SCOPED_TRACE(name);
        TempFolder dir;
        auto src = dir.write("src/a.ini", "new content");
        SetTime(src, 1'600'000'000, 700'000'000);
        if (c.sourceReadOnly) fsys::SetAttributes(src, fsys::attr::ReadOnly);
        std::string dst = dir / "dst/a.ini";
        stdfs::create_directories(dir / "dst");
        if (c.destinationExists) {
            dir.write("dst/a.ini", "old content that is longer");
            if (c.destinationReadOnly) fsys::SetAttributes(dst, fsys::attr::ReadOnly);
        }

        EXPECT_EQ(copy(src, dst), 11u);

        EXPECT_EQ(TempFolder::read(dst), "new content");
        EXPECT_EQ(fsys::LastWriteTime(dst), 1'600'000'000);
        EXPECT_EQ(NanosecondsOf(dst), 0);
        EXPECT_EQ(fsys::CompareLastWriteTime(src, dst), 0) << "a fraction of a second must not make the source newer";
        EXPECT_FALSE(ReadOnly(dst));
        EXPECT_EQ(ReadOnly(src), c.sourceReadOnly);
        EXPECT_EQ(TempFolder::read(src), "new content");
        EXPECT_EQ(fsys::Files(dir / "dst").size(), 1u) << "no temporary file left beside the copy";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Copy,
                         testing::Values(CopyCase{"NewFile", false, false, false},
                                         CopyCase{"ReadOnlySource", true, false, false},
                                         CopyCase{"OverExisting", false, true, false},
                                         CopyCase{"OverReadOnly", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CopyOntoItself, NeverLosesTheSource) {
    for (const auto& [name, copy] : copiers) {
        TempFolder dir;
        auto src = dir.write("a/file.txt", "keep me");
        stdfs::create_symlink(dir / "a", dir / "alias");
        stdfs::create_hard_link(src, dir / "a/hard.txt");
        const auto identity = fsys::Identity(src);
        for (std::string other : {src, dir / "alias/file.txt", dir / "a/./file.txt", dir / "a/hard.txt"}) {
            EXPECT_EQ(copy(src, other), 7u) << name << " " << other;
            EXPECT_EQ(fsys::Identity(src), identity) << name << " " << other << ": the file itself stays";
            EXPECT_EQ(TempFolder::read(src), "keep me") << name << " " << other;
            EXPECT_EQ(fsys::Files(dir / "a").size(), 2u) << name << " " << other;
        }
    }
}

// Content is copied whole whatever its size, also where the system tells no size for it.
TEST(CopyContent, EmptyLargeAndUntoldSizes) {
    TempFolder dir;
    std::string large(5 * 1024 * 1024 + 17, 'x');
    for (std::size_t i = 0; i < large.size(); i += 4093) large[i] = static_cast<char>('a' + i % 26);
    const std::string cmdline = TempFolder::read("/proc/self/cmdline");
    ASSERT_FALSE(cmdline.empty());
    ASSERT_EQ(stdfs::file_size("/proc/self/cmdline"), 0u);
    const struct {
        std::string source;
        std::string content;
    } cases[] = {{dir.write("empty.bin", ""), ""}, {dir.write("large.bin", large), large}, {"/proc/self/cmdline", cmdline}};
    for (const auto& [name, copy] : copiers) {
        for (const auto& c : cases) {
            const std::string target = dir / (std::string(name) + "-" + stdfs::path(c.source).filename().string());
            EXPECT_EQ(copy(c.source, target), c.content.size()) << name << " " << c.source;
            EXPECT_EQ(TempFolder::read(target), c.content) << name << " " << c.source;
        }
    }
}

TEST(CopyErrors, ReportMissingSourceAndFolder) {
    TempFolder dir;
    auto src = dir.write("a.txt", "x");
    EXPECT_EQ(ErrorOf([&] { fsys::CopyFile(dir / "missing.txt", dir / "b.txt"); }), fsys::err::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { fsys::CopyFile(src, dir / "no/such/folder/b.txt"); }), fsys::err::PathNotFound);
    stdfs::create_directories(dir / "taken/b.txt");
    for (const auto& [name, copy] : copiers) {
        EXPECT_EQ(ErrorOf([&] { copy(src, dir / "taken/b.txt"); }), fsys::err::FileAlreadyExists) << name;
        EXPECT_EQ(fsys::Files(dir / "taken").size(), 0u) << name;
    }
}

// A pipe left under a settings file's name must not hold the run: reading it would wait for a
// writer that never comes.
TEST(CopyErrors, APipeUnderAFileNameIsRefusedWithoutWaiting) {
    TempFolder dir;
    const testutil::PipeInPlace pipe(dir / "B_system.ini");
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"copy", [&] { fsys::CopyFile(pipe.Path(), dir / "copy.ini"); }},
        {"read", [&] { fsys::ReadFile(pipe.Path()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = pipe.Call(c.call);
        EXPECT_FALSE(outcome.waited);
        EXPECT_EQ(outcome.number, fsys::err::PathFileAccessError);
        EXPECT_NE(outcome.description.find("B_system.ini"), std::string::npos) << outcome.description;
    }
    EXPECT_FALSE(fsys::FileExists(dir / "copy.ini"));
    bool touched = true;
    EXPECT_FALSE(pipe.Call([&] { touched = fsys::TouchUnlessOpen(pipe.Path()); }).waited);
    EXPECT_FALSE(touched);
}

// A write that fails (through the test hook, as a full disk or a failing device would) leaves
// the destination as it was and nothing beside it, and its error names the file.
TEST(WriteFaults, LeaveTheDestinationAndNameIt) {
    static int error = 0;
    struct Hook {
        Hook() { fsys::SetWriteFaultHook([](const std::string&) { return error; }); }
        ~Hook() { fsys::SetWriteFaultHook(nullptr); }
    } hook;
    const struct {
        int error;
        long number;
        const char* text;
    } cases[] = {{ENOSPC, fsys::err::DiskFull, "ディスクの空き容量が不足しています。"},
                 {EIO, fsys::err::DeviceIO, "デバイス I/O エラーです。"},
                 {EROFS, fsys::err::PermissionDenied, "書き込みできません。"}};
    for (const auto& c : cases) {
        TempFolder dir;
        const std::string src = dir.write("in/new.ini", "new"), dst = dir.write("out/old.ini", "old\r\n");
        error = c.error;
        for (const auto& write : std::vector<std::function<void()>>{[&] { fsys::CopyFile(src, dst); },
                                                                    [&] { fsys::CopyFileToNew(src, dst); },
                                                                    [&] { fsys::ReplaceFile(dst, "replaced"); }}) {
            try {
                write();
                ADD_FAILURE() << c.number << " not raised";
            } catch (const vb::VbError& e) {
                EXPECT_EQ(e.Number(), c.number);
                EXPECT_EQ(e.Description(), std::string(c.text) + "(" + dst + ")");
            }
            EXPECT_EQ(TempFolder::read(dst), "old\r\n");
            EXPECT_EQ(std::distance(stdfs::directory_iterator(dir / "out"), stdfs::directory_iterator()), 1);
        }
    }
    error = 0;
}

TEST(FileOperations, DeleteMoveAndReplace) {
    TempFolder dir;
    auto ro = dir.write("ro.txt", "x");
    fsys::SetAttributes(ro, fsys::attr::ReadOnly);
    fsys::DeleteFile(ro);
    EXPECT_FALSE(fsys::FileExists(ro));
    EXPECT_EQ(ErrorOf([&] { fsys::DeleteFile(ro); }), fsys::err::FileNotFound);

    dir.write("tree/sub/f.txt", "x");
    fsys::SetAttributes(dir / "tree/sub/f.txt", fsys::attr::ReadOnly);
    stdfs::permissions(dir / "tree/sub", stdfs::perms::owner_read | stdfs::perms::owner_exec);
    fsys::DeleteFolder(dir / "tree");
    EXPECT_FALSE(fsys::FolderExists(dir / "tree"));

    auto a = dir.write("a.txt", "a");
    auto b = dir.write("b.txt", "b");
    EXPECT_EQ(ErrorOf([&] { fsys::Move(a, b); }), fsys::err::FileAlreadyExists);
    fsys::Move(a, dir / "c.txt");
    EXPECT_FALSE(fsys::FileExists(a));
    EXPECT_EQ(TempFolder::read(dir / "c.txt"), "a");

    ::chmod(b.c_str(), 0640);
    fsys::ReplaceFile(b, "new");
    EXPECT_EQ(TempFolder::read(b), "new");
    struct stat st;
    ::stat(b.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    fsys::ReplaceFile(dir / "fresh.txt", "made");
    EXPECT_EQ(fsys::FileSize(dir / "fresh.txt"), 4u);
}

// A file that is a link, as an administrator may set one up, is written where it leads: the file
// at the end of its links gets the content, and the links stay as they were.
TEST(FileOperations, WritesThroughALinkIntoTheFileItLeadsTo) {
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> writers = {
        {"CopyFile", [](const std::string& to) { fsys::CopyFile(to + ".src", to); }},
        {"ReplaceFile", [](const std::string& to) { fsys::ReplaceFile(to, "written"); }}};
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        TempFolder dir;
        const std::string target = dir.write("shared/cfg.ini", "stock");
        ::chmod(target.c_str(), 0640);
        dir.write("inst/first.ini.src", "written");
        stdfs::create_directories(dir / "inst");
        stdfs::create_symlink(dir / "inst/second.ini", dir / "inst/first.ini");  // a link to a link
        stdfs::create_symlink("../shared/cfg.ini", dir / "inst/second.ini");
        write(dir / "inst/first.ini");
        EXPECT_EQ(TempFolder::read(target), "written");
        EXPECT_EQ(stdfs::read_symlink(dir / "inst/first.ini"), dir / "inst/second.ini");
        EXPECT_EQ(stdfs::read_symlink(dir / "inst/second.ini"), "../shared/cfg.ini");
        EXPECT_EQ(fsys::Files(dir / "inst").size(), 1u) << "no file beside the links";
        EXPECT_EQ(fsys::Files(dir / "shared").size(), 1u) << "no temporary file left beside the file";
    }
}

// A database replaced by its compacted copy: the old file is freed in slices, a turn between them,
// unless another name still holds it.
TEST(FileOperations, RenameOverFreesTheReplacedFileInSlicesButNotOneAnotherNameHolds) {
    TempFolder dir;
    const std::string target = dir / "db.mdb", linked = dir / "kept.mdb";
    const auto writeLarge = [&] {
        dir.write("db.mdb", "old");
        ASSERT_EQ(::truncate(target.c_str(), 100 << 20), 0);  // sparse: nothing to write
    };
    writeLarge();
    const int watch = ::open(target.c_str(), O_RDONLY);  // sees the replaced file after the renaming
    ASSERT_GE(watch, 0);
    int turns = 0;
    fsys::RenameOver(dir.write("compact.mdb", "new"), target, [&] { ++turns; });
    EXPECT_EQ(TempFolder::read(target), "new");
    EXPECT_FALSE(fsys::FileExists(dir / "compact.mdb"));
    struct stat st {};
    ::fstat(watch, &st);
    ::close(watch);
    EXPECT_EQ(st.st_size, 0);
    EXPECT_GE(turns, 3);

    writeLarge();
    ASSERT_EQ(::link(target.c_str(), linked.c_str()), 0);
    fsys::RenameOver(dir.write("compact.mdb", "newer"), target, [] {});
    EXPECT_EQ(TempFolder::read(target), "newer");
    EXPECT_EQ(fsys::FileSize(linked), 100u << 20);
    char head[4] = {};
    std::ifstream(linked).read(head, 3);
    EXPECT_STREQ(head, "old");

    turns = 0;
    fsys::RenameOver(dir.write("compact.mdb", "first"), dir / "fresh.mdb", [&] { ++turns; });
    EXPECT_EQ(TempFolder::read(dir / "fresh.mdb"), "first");
    EXPECT_EQ(turns, 0);
    EXPECT_NE(ErrorOf([&] { fsys::RenameOver(dir / "gone.mdb", target, [] {}); }), 0);
    EXPECT_EQ(TempFolder::read(target), "newer");
}

TEST(FileOperations, AttributesChangeOnlyTheReadOnlyBit) {
    TempFolder dir;
    auto f = dir.write("f.txt", "x");
    int a = fsys::GetAttributes(f);
    EXPECT_EQ(a, fsys::attr::Archive);
    fsys::SetAttributes(f, a | fsys::attr::ReadOnly);
    EXPECT_TRUE(ReadOnly(f));
    fsys::SetAttributes(f, fsys::GetAttributes(f) ^ fsys::attr::ReadOnly);
    EXPECT_FALSE(ReadOnly(f));
    EXPECT_EQ(fsys::GetAttributes(dir.path()) & fsys::attr::Directory, fsys::attr::Directory);
    EXPECT_EQ(fsys::GetAttributes(dir.write(".hidden", "")) & fsys::attr::Hidden, fsys::attr::Hidden);
}

TEST(FileOperations, SizesAndFreeSpace) {
    TempFolder dir;
    dir.write("a/one", "12345");
    dir.write("a/b/two", "123");
    EXPECT_EQ(fsys::FolderSize(dir / "a"), 8u);
    EXPECT_GT(fsys::FreeSpace(dir / "a/not/yet/made"), 0u);
}

TEST(FileTimes, TouchLeavesAFileThatIsOpenElsewhere) {
    TempFolder dir;
    auto f = dir.write("movie.mpg", "x");
    SetTime(f, 1'000'000'000, 0);
    {
        std::ifstream holder(f);
        EXPECT_FALSE(fsys::TouchUnlessOpen(f));
        EXPECT_EQ(fsys::LastWriteTime(f), 1'000'000'000);
    }
    EXPECT_TRUE(fsys::TouchUnlessOpen(f));
    EXPECT_GT(fsys::LastWriteTime(f), 1'000'000'000);
}

TEST(FindFirst, MatchesWildcardsWithoutRegardToCase) {
    TempFolder dir;
    dir.write("img/Movie.MPG", "");
    dir.write("img/movie.txt", "");
    dir.write("img/other.mpg", "");
    dir.write("plain/clip", "");
    dir.write("plain/clip2", "");
    dir.write("bare/README", "");
    dir.write("bare/x.txt/inner", "");  // a folder with a dot, after the name without one
    struct Case { const char* pattern; const char* expected; } cases[] = {
        {"img/movie.*", "Movie.MPG"}, {"img/*.txt", "movie.txt"}, {"img/?ther.MPG", "other.mpg"},
        {"img/*.*", "Movie.MPG"},     {"img/none.*", ""},         {"nofolder/*.*", ""},
        // The legacy rules of the system's search: a "." before a wildcard also matches the end
        // of the name, and "?" matches nothing at the end of the name or before its ".".
        {"plain/clip.*", "clip"},     {"plain/clip?", "clip"},    {"plain/clip2.?", "clip2"},
        {"img/mo?vie.mpg", ""},       {"img/movie??.mpg", "Movie.MPG"}, {"plain/cli.*", ""},
        // "*.*" also finds names without a dot, as "*" does.
        {"plain/*.*", "clip"},        {"bare/*.*", "README"},      {"bare/*", "README"},
    };
    for (const auto& c : cases) EXPECT_EQ(fsys::FindFirst(dir / c.pattern), c.expected) << c.pattern;
}

TEST(FolderWalk, StableOrderWithoutFollowingLinks) {
    TempFolder dir;
    dir.write("root/b.txt", "bb");
    dir.write("root/A.txt", "a");
    dir.write("root/a.txt", "a");
    dir.write("root/sub/deep/f.txt", "f");
    dir.write("root/Sub2/g.txt", "g");
    // A loop back to the root and a link to a file: neither is listed nor followed.
    stdfs::create_directory_symlink(dir / "root", dir / "root/sub/deep/loop");
    stdfs::create_symlink(dir / "root/b.txt", dir / "root/link.txt");

    std::vector<std::string> names;
    for (const auto& f : fsys::Files(dir / "root")) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "a.txt", "b.txt"}));
    // The links themselves are listed on their own, also one that leads nowhere.
    stdfs::create_symlink(dir / "gone", dir / "root/Dangling");
    std::vector<std::string> links;
    for (const auto& f : fsys::Links(dir / "root")) links.push_back(f.path.substr(dir.path().size()));
    EXPECT_EQ(links, (std::vector<std::string>{"/root/Dangling", "/root/link.txt"}));
    EXPECT_TRUE(fsys::Links(dir / "root/sub").empty());
    // One reading answers each kind as its own listing does, and keeps a pipe apart from the files.
    ASSERT_EQ(::mkfifo((dir / "root/queue").c_str(), 0600), 0);
    const auto namesOf = [](const std::vector<fsys::FolderEntry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.path + ":" + std::to_string(e.size));
        return out;
    };
    const fsys::FolderListing listing = fsys::ListFolder(dir / "root");
    EXPECT_EQ(namesOf(listing.files), namesOf(fsys::Files(dir / "root")));
    EXPECT_EQ(namesOf(listing.subFolders), namesOf(fsys::SubFolders(dir / "root")));
    EXPECT_EQ(namesOf(listing.links), namesOf(fsys::Links(dir / "root")));
    EXPECT_EQ(namesOf(listing.specials), (std::vector<std::string>{dir / "root/queue:0"}));

    std::vector<std::string> folders;
    EXPECT_TRUE(fsys::WalkFolders(dir / "root", [&](const std::string& f) {
        folders.push_back(f.substr(dir.path().size()));
        return true;
    }));
    EXPECT_EQ(folders, (std::vector<std::string>{"/root", "/root/sub", "/root/sub/deep", "/root/Sub2"}));
    EXPECT_EQ(fsys::FolderSize(dir / "root"), 6u);

    int visited = 0;
    EXPECT_FALSE(fsys::WalkFolders(dir / "root", [&](const std::string&) { return ++visited < 2; }));
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(ErrorOf([&] { fsys::Files(dir / "missing"); }), fsys::err::PathNotFound);
    // A folder that cannot be listed is named, and so is a link on its way that leads nowhere.
    const auto description = [](const std::function<void()>& list) {
        const auto error = vb::RaisedBy(list);
        return error ? std::to_string(error->Number()) + " " + error->Description() : std::string("none");
    };
    EXPECT_EQ(description([&] { fsys::Files(dir / "missing"); }), "76 パスが見つかりません。(" + dir / "missing" + ")");
    stdfs::create_directory_symlink(dir / "unmounted/share", dir / "root/B_html");
    for (const auto& list : std::vector<std::function<void()>>{[&] { fsys::ListFolder(dir / "root/B_html/plan"); },
                                                               [&] { fsys::EntriesNamed(dir / "root/B_html", "x"); }})
        EXPECT_NE(description(list).find(dir / "root/B_html はリンク先のないリンクです。"), std::string::npos)
            << description(list);
}

TEST(FolderWalk, NamesThatAreNotUtf8AreReadAsCp932) {
    TempFolder dir;
    dir.write("old/\x93\xfa\x96\x7b.txt", "cp932 name");  // 日本.txt in CP932
    auto files = fsys::Files(dir / "old");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "日本.txt");
    EXPECT_TRUE(fsys::FileExists(files[0].path));
    EXPECT_EQ(fsys::ReadFile(files[0].path), "cp932 name");
    fsys::CopyFile(files[0].path, dir / "日本-copy.txt");
    EXPECT_EQ(TempFolder::read(dir / "日本-copy.txt"), "cp932 name");
}

TEST(FolderWalk, OtherNamesThatAreNotUtf8KeepTheirBytesUnderAnEscapedName) {
    TempFolder dir;
    dir.write("old/k\xff\xfe.jpg", "first");
    dir.write("old/k\xff\xfd.jpg", "second");                 // differs in one byte only
    dir.write("old/\xe6\x97\xa5\x81x\xef.txt", "mixed");  // 日, a stray lead byte, x, a cut sequence
    auto files = fsys::Files(dir / "old");
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"k\\xFF\\xFD.jpg", "k\\xFF\\xFE.jpg", "日\\x81x\\xEF.txt"}));
    EXPECT_EQ(fsys::ReadFile(files[1].path), "first");
    // A copy under the same name below another folder is made with the same bytes.
    fsys::CreateFolders(dir / "new/sub");
    for (const auto& f : files) fsys::CopyFile(f.path, dir / "new/sub/" + f.name);
    EXPECT_EQ(TempFolder::read(dir / "new/sub/k\xff\xfd.jpg"), "second");
    EXPECT_EQ(TempFolder::read(dir / "new/sub/\xe6\x97\xa5\x81x\xef.txt"), "mixed");
    // CP932 that ends in a lead byte without its trail is no name the code page can show either.
    dir.write("lone/\x93\xfa\x82.txt", "lone");
    const auto lone = fsys::Files(dir / "lone");
    ASSERT_EQ(lone.size(), 1u);
    EXPECT_EQ(lone[0].name, "\\x93\\xFA\\x82.txt");
    EXPECT_EQ(fsys::ReadFile(lone[0].path), "lone");
    fsys::CreateFolders(dir / "new/d\\xFF/e");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new/d\xff/e"));
}

struct ResolveCase {
    const char* relative;
    const char* expected;
    bool file = false;  // the last name is a file's
};

class Resolve : public testing::TestWithParam<ResolveCase> {};

TEST_P(Resolve, ReusesWhatExistsInAnyCase) {
    TempFolder dir;
    dir.write("inst/B_System/b_syscfg.ini", "");
    dir.write("inst/b_db/B6VnDB.mdb", "");
    dir.write("inst/Data/x", "");
    dir.write("inst/data/y", "");
    dir.write("inst/Ｂ＿ＪＰＥＧ/1.jpg", "");
    std::filesystem::create_directory_symlink(dir / "inst/Data", dir / "inst/Link");
    // A folder placed elsewhere, one leading nowhere (a share not mounted), one beside a folder of
    // its name in another case.
    std::filesystem::create_directory_symlink(dir / "inst/Data", dir / "inst/B_html");
    std::filesystem::create_directory_symlink(dir / "unmounted/share", dir / "inst/Gone");
    std::filesystem::create_directory_symlink(dir / "inst/Data", dir / "inst/B_Db");
    std::filesystem::create_symlink(dir / "inst/Data/x", dir / "inst/B_System/b_link.ini");
    EXPECT_EQ(fsys::ResolveUnder(dir / "inst", GetParam().relative, GetParam().file), dir / GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Resolve,
    testing::Values(ResolveCase{"b_system/B_SYSCFG.INI", "inst/B_System/b_syscfg.ini"},
                    ResolveCase{"B_SYSTEM\\b_SysCfg.ini", "inst/B_System/b_syscfg.ini"},
                    ResolveCase{"B_DB/b6vndb.MDB", "inst/b_db/B6VnDB.mdb"},
                    ResolveCase{"B_DB/backup/new.mdb", "inst/b_db/backup/new.mdb"},
                    ResolveCase{"Missing/Sub/f", "inst/Missing/Sub/f"},
                    ResolveCase{"data/y", "inst/data/y"},
                    ResolveCase{"DATA/x", "inst/Data/x"},
                    ResolveCase{"ｂ＿ｊｐｅｇ/1.JPG", "inst/Ｂ＿ＪＰＥＧ/1.jpg"},
                    ResolveCase{"b_jpeg/1.jpg", "inst/b_jpeg/1.jpg"},
                    // A link is taken for a folder as a folder is, and followed below it.
                    ResolveCase{"LINK/x", "inst/Link/x"},
                    ResolveCase{"LINK", "inst/Link"},
                    ResolveCase{"b_html/X", "inst/B_html/x"},
                    ResolveCase{"b_html/Sub/f", "inst/B_html/Sub/f"},
                    ResolveCase{"B_SYSTEM/B_Link.INI", "inst/B_System/b_link.ini"},
                    // Below a link that leads nowhere, nothing is listed and names stay as written.
                    ResolveCase{"gone/Sub/f", "inst/Gone/Sub/f"},
                    // A folder and a link under one name in two cases: the folder.
                    ResolveCase{"b_DB/b6vndb.mdb", "inst/b_db/B6VnDB.mdb"},
                    // As a file's name, a link is taken whatever it leads to.
                    ResolveCase{"B_SYSTEM/B_Link.INI", "inst/B_System/b_link.ini", true},
                    ResolveCase{"LINK", "inst/Link", true},
                    ResolveCase{"LINK/x", "inst/Link/x", true}));

// The writers that make, lock or remove beside the old installation ask its fence, whatever leads
// them there: a private folder in a temporary folder that lies inside the old installation or is a
// link into it, a lock file in a folder that is a link into it, a work folder that holds another
// name of an old file (removing that name would change the old file). Each is refused naming where
// it lands; nothing of the old installation changes, nor the work folder.
TEST(FencedWriters, AskTheFenceBeforeTheyMakeLockOrRemove) {
    TempFolder dir;
    dir.write("old/b_db/B6VnDB.mdb", "old database");
    stdfs::create_directories(dir / "old/tmp");
    stdfs::create_directories(dir / "new/work/main");
    stdfs::create_directory_symlink(dir / "old/tmp", dir / "new/tmp");
    stdfs::create_directory_symlink(dir / "old/b_db", dir / "new/locks");
    stdfs::create_hard_link(dir / "old/b_db/B6VnDB.mdb", dir / "new/work/main/B6VnDB.mdb");
    const auto before = testutil::FolderState(dir / "old");
    const fsys::WriteFence fence(dir / "old", "コンバート元");
    const struct {
        const char* name;
        std::string told;  // what the refusal says, in part
        std::function<void()> write;
    } writes[] = {
        {"a private folder in a temporary folder inside the old installation",
         "(" + (dir / "old/tmp/vn-read-XXXXXX") + ") コンバート元の中にあります。",
         [&] {
             testutil::ScopedEnvironment env;
             env.set("TMPDIR", dir / "old/tmp");
             fsys::CreatePrivateFolder("vn-read-");
         }},
        {"a private folder in a temporary folder that is a link into the old installation",
         (dir / "new/tmp") + " はコンバート元の " + (dir / "old/tmp"),
         [&] {
             testutil::ScopedEnvironment env;
             env.set("TMPDIR", dir / "new/tmp");
             fsys::CreatePrivateFolder("vn-read-");
         }},
        {"a work folder holding another name of an old file",
         "(" + (dir / "new/work/main/B6VnDB.mdb") + ") コンバート元の " + (dir / "old/b_db/B6VnDB.mdb") +
             " と同じファイル（ハードリンク）です。",
         [&] { fsys::DeleteFolder(dir / "new/work"); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        const auto error = vb::RaisedBy(w.write);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), fsys::err::PermissionDenied);
        EXPECT_NE(error->Description().find(w.told), std::string::npos) << error->Description();
    }
    EXPECT_EQ(fsys::OpenForLock(dir / "new/locks/vnconvert.lock"), -1);
    EXPECT_EQ(testutil::FolderState(dir / "old"), before);
    EXPECT_TRUE(stdfs::is_empty(dir / "old/tmp"));
    EXPECT_EQ(stdfs::hard_link_count(dir / "old/b_db/B6VnDB.mdb"), 2u);
    // Outside the old installation each is done.
    {
        testutil::ScopedEnvironment env;
        env.set("TMPDIR", dir / "new");
        const std::string made = fsys::CreatePrivateFolder("vn-read-");
        EXPECT_TRUE(stdfs::is_directory(made)) << made;
    }
    const int lock = fsys::OpenForLock(dir / "new/vnconvert.lock");
    EXPECT_GE(lock, 0);
    if (lock >= 0) ::close(lock);
    stdfs::remove(dir / "new/work/main/B6VnDB.mdb");
    fsys::DeleteFolder(dir / "new/work");
    EXPECT_FALSE(stdfs::exists(dir / "new/work"));
}

}  // namespace
