#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/TempFolder.h"
#include "common/WithoutFileRights.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"
#include "platform/profile/IniDocument.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"

namespace {

using testutil::TempFolder;

// CRLF, LF and CR line ends, blanks, quotes, duplicates, a second section of the same name, a
// last line without line end, CP932 text and full-width letters.
const std::string Sample = text::ToCp932(
    "; settings\r\n"
    "[General]\r\n"
    "  Name  =  Value with blanks  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Half=\"abc\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    ";Hidden=1\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "Num=  -42abc\r\n"
    "Big=99999999999\r\n"
    "日本語キー=値\r\n"
    "\r\n"
    "[general]\n"
    "Name=second section\n"
    "Only=in second\n"
    "[ Other ]\r"
    "a=1\r"
    "[Full]\r\n"
    "ＫＥＹ=fw");

class ProfileFile : public testing::Test {
protected:
    void SetUp() override {
        file = dir.write("B_System/b_sample.ini", Sample);
        profile::SetWarningHandler([this](const std::string& m) { warnings.push_back(m); });
    }
    void TearDown() override { profile::SetWarningHandler(nullptr); }

    std::string bytes() const { return text::FromCp932(TempFolder::read(file)); }

    TempFolder dir;
    std::string file;
    std::vector<std::string> warnings;
};

struct ReadCase {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
};

class ReadString : public ProfileFile, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadString, FollowsTheProfileRules) {
    const auto& c = GetParam();
    EXPECT_EQ(profile::GetString(file, c.section, c.key, c.def), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Quirks, ReadString,
    testing::Values(ReadCase{"General", "name", "d", "Value with blanks"},
                    ReadCase{" GENERAL ", " Name ", "d", "Value with blanks"},
                    ReadCase{"General", "Quoted", "d", "  spaced  "},
                    ReadCase{"General", "Single", "d", "x"},
                    ReadCase{"General", "Half", "d", "\"abc"},
                    ReadCase{"General", "Empty", "d", ""},
                    ReadCase{"General", "NoEquals", "d", "d"},
                    ReadCase{"General", ";Hidden", "d", "d"},
                    ReadCase{"General", "dup", "d", "first"},
                    ReadCase{"General", "Only", "d", "d"},
                    ReadCase{"General", "Missing", "d", "d"},
                    ReadCase{"Nowhere", "Name", "d", "d"},
                    ReadCase{"General", "日本語キー", "d", "値"},
                    ReadCase{"Other", "A", "d", "1"},
                    ReadCase{"full", "ｋｅｙ", "d", "fw"},
                    ReadCase{"Full", "KEY", "d", "d"},
                    ReadCase{"General", "Missing", " d \t ", " d"},
                    ReadCase{"Nowhere", "Name", "   ", ""},
                    ReadCase{"General", "Empty", "d  ", ""}));

TEST_F(ProfileFile, MissingFileGivesDefaults) {
    std::string none = dir / "none.ini";
    EXPECT_EQ(profile::GetString(none, "General", "Name", "d"), "d");
    EXPECT_EQ(profile::GetInt(none, "General", "Name", 5), 5);
    EXPECT_TRUE(profile::GetSection(none, "General").empty());
    EXPECT_TRUE(profile::DeleteKey(none, "General", "Name"));
    EXPECT_FALSE(fsys::FileExists(none));
}

TEST_F(ProfileFile, ReadsIntegers) {
    struct Case { const char* key; std::int32_t expected; } cases[] = {
        {"Num", -42}, {"Big", 1215752191}, {"Empty", 7}, {"Missing", 7}, {"NoEquals", 7}, {"Name", 0}, {"Single", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(profile::GetInt(file, "General", c.key, 7), c.expected) << c.key;
}

TEST_F(ProfileFile, ReadsSectionKeyLines) {
    EXPECT_EQ(profile::GetSection(file, "general"),
              (std::vector<std::string>{"Name=Value with blanks", "Quoted=\"  spaced  \"", "Single='x'", "Half=\"abc",
                                        "Empty=", "NoEquals", "dup=first", "DUP=second", "Num=-42abc",
                                        "Big=99999999999", "日本語キー=値"}));
    EXPECT_EQ(profile::GetSection(file, "Other"), (std::vector<std::string>{"a=1"}));
    EXPECT_TRUE(profile::GetSection(file, "Nowhere").empty());
}

struct EditCase {
    const char* name;
    std::function<bool(const std::string& file)> edit;
    std::string before;  // text of the sample that the edit replaces ...
    std::string after;   // ... by this; every other byte stays
};

class Edit : public ProfileFile, public testing::WithParamInterface<EditCase> {};

TEST_P(Edit, ChangesOnlyItsLines) {
    const auto& c = GetParam();
    std::string expected = text::FromCp932(Sample);
    auto at = expected.find(c.before);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, c.before.size(), c.after);
    EXPECT_EQ(profile::GetString(file, "General", "Name", ""), "Value with blanks");  // parsed and cached
    EXPECT_TRUE(c.edit(file));
    EXPECT_EQ(bytes(), expected);
    EXPECT_TRUE(warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Edit,
    testing::Values(
        EditCase{"ReplaceInPlaceKeepingKeySpelling",
                 [](const std::string& f) { return profile::WriteString(f, "GENERAL", "DUP", "新しい値"); },
                 "dup=first\r\n", "dup=新しい値\r\n"},
        EditCase{"ValueOfLineWithoutEquals",
                 [](const std::string& f) { return profile::WriteString(f, "General", "noequals", "1"); },
                 "NoEquals\r\n", "NoEquals=1\r\n"},
        EditCase{"NewKeyAtEndOfItsSection",
                 [](const std::string& f) { return profile::WriteString(f, "General", " New ", " v "); },
                 "日本語キー=値\r\n\r\n", "日本語キー=値\r\nNew= v \r\n\r\n"},
        EditCase{"NewKeyInSectionWithCrLineEnds",
                 [](const std::string& f) { return profile::WriteString(f, "other", "b", "2"); }, "a=1\r",
                 "a=1\rb=2\r\n"},
        EditCase{"NewSectionAfterLastLineWithoutLineEnd",
                 [](const std::string& f) { return profile::WriteString(f, "New", "k", "v"); }, "ＫＥＹ=fw",
                 "ＫＥＹ=fw\r\n[New]\r\nk=v\r\n"},
        EditCase{"DeleteKey", [](const std::string& f) { return profile::DeleteKey(f, "General", "Single"); },
                 "Single='x'\r\n", ""},
        EditCase{"DeleteSection", [](const std::string& f) { return profile::DeleteSection(f, "OTHER"); },
                 "[ Other ]\ra=1\r", ""},
        EditCase{"ReplaceSectionKeepsHeaderAndClosingBlankLine",
                 [](const std::string& f) { return profile::WriteSection(f, "General", {"a=1", "", "b=2"}); },
                 "  Name  =  Value with blanks  \r\nQuoted=\"  spaced  \"\r\nSingle='x'\r\nHalf=\"abc\r\nEmpty=\r\n"
                 "NoEquals\r\n;Hidden=1\r\ndup=first\r\nDUP=second\r\nNum=  -42abc\r\nBig=99999999999\r\n"
                 "日本語キー=値\r\n",
                 "a=1\r\nb=2\r\n"},
        EditCase{"ReplaceSectionKeepsTheBytesOfTheLinesItGivesAsTheyRead",
                 [](const std::string& f) {
                     auto lines = profile::GetSection(f, "General");
                     std::replace(lines.begin(), lines.end(), std::string("Num=-42abc"), std::string("Num=7"));
                     return profile::WriteSection(f, "General", lines);
                 },
                 ";Hidden=1\r\ndup=first\r\nDUP=second\r\nNum=  -42abc\r\n", "dup=first\r\nDUP=second\r\nNum=7\r\n"},
        EditCase{"ReplaceSectionKeepsTheLineEndsOfTheLinesItKeeps",
                 [](const std::string& f) { return profile::WriteSection(f, "Other", {"a=1", "b=2"}); }, "a=1\r",
                 "a=1\rb=2\r\n"},
        EditCase{"ReplaceSectionEndsTheFilesLastLineWhenALineFollowsIt",
                 [](const std::string& f) { return profile::WriteSection(f, "Full", {"x=1", "ＫＥＹ=fw", "y=2"}); },
                 "ＫＥＹ=fw", "x=1\r\nＫＥＹ=fw\r\ny=2\r\n"},
        EditCase{"ReplaceMissingSectionAppendsIt",
                 [](const std::string& f) { return profile::WriteSection(f, "Added", {"x=1"}); }, "ＫＥＹ=fw",
                 "ＫＥＹ=fw\r\n[Added]\r\nx=1\r\n"},
        EditCase{"UnchangedValueWritesNothing",
                 [](const std::string& f) { return profile::WriteString(f, "Other", "a", "1"); }, "a=1\r", "a=1\r"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileFile, ReadsSeeEveryWrite) {
    EXPECT_EQ(profile::GetString(file, "Other", "a", ""), "1");
    ASSERT_TRUE(profile::WriteString(file, "Other", "a", "2"));
    EXPECT_EQ(profile::GetString(file, "Other", "a", ""), "2");
    // Changed by another program: same size, another time.
    std::string changed = TempFolder::read(file);
    changed.replace(changed.find("a=2"), 3, "a=3");
    std::filesystem::remove(file);
    dir.write("B_System/b_sample.ini", changed);
    EXPECT_EQ(profile::GetString(file, "Other", "a", ""), "3");
}

// A file whose name is on disk in CP932 is the one its UTF-8 name reads and writes, also when it
// appears or goes between two reads, and a file under the name as written wins over it.
TEST_F(ProfileFile, AFileUnderItsCp932NameIsReadAndWrittenThroughItsUtf8Name) {
    const std::string name = dir / "B_System/設定.ini", onDisk = dir / ("B_System/" + text::ToCp932("設定.ini"));
    EXPECT_EQ(profile::GetString(name, "Other", "a", "none"), "none");
    dir.write("B_System/" + text::ToCp932("設定.ini"), Sample);
    EXPECT_EQ(profile::GetString(name, "Other", "a", "none"), "1");
    ASSERT_TRUE(profile::WriteString(name, "Other", "a", "2"));
    EXPECT_EQ(profile::GetString(name, "Other", "a", "none"), "2");
    EXPECT_NE(TempFolder::read(onDisk).find("a=2"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(name)) << "no second file under the UTF-8 name";
    dir.write("B_System/設定.ini", "[Other]\r\na=utf8\r\n");
    EXPECT_EQ(profile::GetString(name, "Other", "a", "none"), "utf8");
    std::filesystem::remove(name);
    std::filesystem::remove(onDisk);
    EXPECT_EQ(profile::GetString(name, "Other", "a", "none"), "none");
}

TEST_F(ProfileFile, CreatesFileAndWritesCp932WithCrlf) {
    std::string fresh = dir / "B_System/new.ini";
    ASSERT_TRUE(profile::WriteString(fresh, "設定", "名前", "値"));
    ASSERT_TRUE(profile::WriteString(fresh, "設定", "二", "2"));
    EXPECT_EQ(TempFolder::read(fresh), text::ToCp932("[設定]\r\n名前=値\r\n二=2\r\n"));
    ASSERT_TRUE(profile::WriteSection(dir / "B_System/other.ini", "Empty", {}));
    EXPECT_EQ(TempFolder::read(dir / "B_System/other.ini"), "[Empty]\r\n");
}

// A value read and written back keeps its bytes, also those the code page cannot decode; a
// value that changes beside such a line leaves it as it was.
TEST_F(ProfileFile, ValuesWrittenBackKeepBytesNoTextHolds) {
    const std::string odd = dir / "B_System/odd.ini";
    const std::string bytes =
        "[S]\r\nBad=\x82\x81\xFD\xFE\xFF\x80\r\nLone=ab\x81\r\nPair= \x88\x20x\r\nOther=1\r\n";
    dir.write("B_System/odd.ini", bytes);
    for (const char* key : {"Bad", "Lone", "Pair"}) {
        const std::string value = profile::GetString(odd, "S", key, "");
        EXPECT_TRUE(profile::WriteString(odd, "S", key, value)) << key;
    }
    EXPECT_EQ(profile::GetString(odd, "S", "Bad", ""), "ａ\uF8F1\uF8F2\uF8F3\u0080");
    ASSERT_TRUE(profile::WriteString(odd, "S", "Other", "2"));
    std::string expected = bytes;
    expected.replace(expected.find("Other=1"), 7, "Other=2");
    EXPECT_EQ(TempFolder::read(odd), expected);
    // Carried into another file, as a converter carries an old value into the new one, each
    // value keeps its bytes: a lone lead byte at its end, one before a byte that is no trail.
    const std::string copy = dir / "B_System/copy.ini";
    const std::pair<const char*, std::string> carried[] = {
        {"Bad", "\x82\x81\xFD\xFE\xFF\x80"}, {"Lone", "ab\x81"}, {"Pair", "\x88 x"}};
    for (const auto& [key, raw] : carried) {
        ASSERT_TRUE(profile::WriteString(copy, "S", key, profile::GetString(odd, "S", key, ""))) << key;
        EXPECT_NE(TempFolder::read(copy).find(key + std::string("=") + raw + "\r\n"), std::string::npos) << key;
    }
    // The single bytes also survive a value that changes around them.
    ASSERT_TRUE(profile::WriteString(odd, "S", "Bad", profile::GetString(odd, "S", "Bad", "") + "z"));
    EXPECT_NE(TempFolder::read(odd).find("Bad=\x82\x81\xFD\xFE\xFF\x80z\r\n"), std::string::npos);
}

// A byte-order mark is three bytes in front of the first line: the first section is read past it,
// and it stays in front through every edit. The lines are CP932 whoever saved the file: one a
// Unicode editor wrote reads as the CP932 characters of its bytes. Lines an edit leaves keep their
// bytes; the lines it writes are CP932.
TEST_F(ProfileFile, AByteOrderMarkIsReadPastAndKept) {
    const std::string cp932Line = text::ToCp932("旧名=ﾃｽﾄ～") + "\r\n";
    const struct {
        const char* name;
        std::string bytes;
        std::string key, value;  // of a line, as read
    } cases[] = {
        {"UTF-8", "\xEF\xBB\xBF[COLOR]\r\nBack=15790320\r\n名前=日本語 ①\n; コメント\r\n\r\n[Other]\r\nx=1",
         "蜷榊燕", "譌･譛ｬ隱\uF79E 竭\uF8F0"},
        {"CP932 line", "\xEF\xBB\xBF[COLOR]\r\nBack=15790320\r\n" + cp932Line + "名前=日本語 ①\n\r\n[Other]\r\nx=1",
         "旧名", "ﾃｽﾄ～"},
        {"mark only", "\xEF\xBB\xBF[COLOR]\nBack=15790320\nLone=abc\x82\n", "Lone", "abc\uF782"},
    };
    for (const auto& c : cases) {
        const std::string marked = dir.write("B_System/b_sysinf.ini", c.bytes);
        EXPECT_EQ(profile::GetString(marked, "COLOR", "Back", "16777215"), "15790320") << c.name;
        EXPECT_EQ(profile::GetInt(marked, "color", "BACK", 16777215), 15790320) << c.name;
        EXPECT_EQ(profile::GetString(marked, "COLOR", c.key, "<none>"), c.value) << c.name;
        for (const auto& line : profile::GetSection(marked, "COLOR")) {
            const std::size_t equals = line.find('=');
            EXPECT_TRUE(profile::WriteString(marked, "COLOR", line.substr(0, equals), line.substr(equals + 1))) << c.name;
        }
        EXPECT_EQ(TempFolder::read(marked), c.bytes) << c.name;

        ASSERT_TRUE(profile::WriteString(marked, "COLOR", "Back", "1"));
        ASSERT_TRUE(profile::WriteString(marked, "COLOR", "追加", "値"));
        std::string expected = c.bytes;
        const std::size_t back = expected.find("Back=15790320");
        expected.replace(back, 13, "Back=1");
        const std::size_t end = expected.find("\r\n[Other]");
        expected.insert(end == std::string::npos ? expected.size() : end, text::ToCp932("追加=値") + "\r\n");
        EXPECT_EQ(TempFolder::read(marked), expected) << c.name;
        EXPECT_EQ(profile::GetString(marked, "COLOR", "追加", ""), "値") << c.name;
    }
}

// Every line of a marked file is CP932, also one that is valid UTF-8 by chance: ﾎｼ ﾐｶ is the
// bytes of "μ ж", ΑA those of ﾎ羨. Each value reads as the CP932 text of its bytes and keeps them,
// carried into a plain file or written back with its section when another line of it changes;
// the line that changes is written in CP932, and the mark stays in front.
TEST_F(ProfileFile, EveryLineOfAMarkedFileIsCp932) {
    const struct {
        const char* key;
        std::string bytes;  // of the line's value, in the marked file
        std::string value;
    } cases[] = {
        {"Member4", "\xCE\xBC \xD0\xB6", "ﾎｼ ﾐｶ"},
        {"Kana", "\xC3\xBD", "ﾃｽ"},
        {"Mixed", "\xE4\xB8\xB0 \xC3\xBD", "荳ｰ ﾃｽ"},
        {"greek", "\xCE\x91\x41", "ﾎ羨"},
        {"Cafe", "カフェ Café", "繧ｫ繝輔ぉ Cafﾃｩ"},
        {"Written", text::ToCp932("日本 ﾃｽﾄ～ ①"), "日本 ﾃｽﾄ～ ①"},
        {"Private", "\xEF\x9E\x82O", "\uF7EF桙O"},
        {"PrivateBlank", "\xEF\x9E\x82 O", "\uF7EF桙 O"},
        {"Lone", "\xE5\x90\x8D \x82", "蜷\uF78D \uF782"},
    };
    std::string bytes = "\xEF\xBB\xBF; 混在\r\n[Printer]\r\nCompany=" + text::ToCp932("株式会社○△□不動産") + "\r\n";
    for (const auto& c : cases) bytes += std::string(c.key) + "=" + c.bytes + "\r\n";
    bytes += "last=1";
    const std::string marked = dir.write("B_System/marked.ini", bytes);
    const std::string plain = dir / "B_System/plain.ini";
    for (const auto& c : cases) {
        const std::string value = profile::GetString(marked, "Printer", c.key, "");
        EXPECT_EQ(value, c.value) << c.key;
        ASSERT_TRUE(profile::WriteString(plain, "Printer", c.key, value)) << c.key;
        EXPECT_NE(TempFolder::read(plain).find(c.key + std::string("=") + c.bytes + "\r\n"), std::string::npos) << c.key;
    }

    // As a converter merges a section: read whole, one value changed, written whole.
    std::vector<std::string> lines = profile::GetSection(marked, "Printer");
    ASSERT_EQ(lines.front().substr(0, 8), "Company=");
    lines.front() = "Company=株式会社ﾀﾞｲｺｸ";
    ASSERT_TRUE(profile::WriteSection(marked, "Printer", lines));
    std::string expected = bytes;
    const std::size_t company = expected.find("Company=");
    expected.replace(company, expected.find("\r\n", company) - company, text::ToCp932("Company=株式会社ﾀﾞｲｺｸ"));
    EXPECT_EQ(TempFolder::read(marked), expected);
    for (const auto& c : cases) EXPECT_EQ(profile::GetString(marked, "Printer", c.key, ""), c.value) << c.key;

    // A character CP932 lacks is written as "?", and reads back so.
    ASSERT_TRUE(profile::WriteString(marked, "Printer", "last", "ý 値"));
    EXPECT_EQ(profile::GetString(marked, "Printer", "last", ""), "? 値");
    expected.replace(expected.find("last=1"), 6, text::ToCp932("last=? 値"));
    EXPECT_EQ(TempFolder::read(marked), expected);
}

TEST_F(ProfileFile, FailedWritesAreReported) {
    fsys::SetAttributes(file, fsys::attr::ReadOnly);
    EXPECT_FALSE(profile::WriteString(file, "General", "Name", "x"));
    EXPECT_FALSE(profile::WriteSection(file, "General", {"a=1"}));
    EXPECT_EQ(TempFolder::read(file), Sample);
    EXPECT_FALSE(profile::WriteString(dir / "no/folder/x.ini", "S", "k", "v"));
    EXPECT_EQ(warnings.size(), 3u);
}

TEST_F(ProfileFile, AFileThatCannotBeReadIsNeverReplaced) {
    ::chmod(fsys::NativePath(file).c_str(), 0200);  // writable, not readable
    {
        testutil::WithoutFileRights asAnyUser;
        EXPECT_FALSE(profile::WriteString(file, "General", "Name", "x"));
        ASSERT_TRUE(profile::LastWriteError());
        EXPECT_EQ(profile::LastWriteError()->Number(), 70);
        EXPECT_FALSE(profile::WriteSection(file, "New", {"a=1"}));
        EXPECT_FALSE(profile::DeleteKey(file, "General", "Name"));
        EXPECT_FALSE(profile::DeleteSection(file, "Other"));
    }
    ::chmod(fsys::NativePath(file).c_str(), 0644);
    EXPECT_EQ(TempFolder::read(file), Sample);
    EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(ProfileFile, LineBreaksAreNeverWritten) {
    const struct {
        const char* what;
        std::function<bool()> write;
    } cases[] = {
        {"value", [&] { return profile::WriteString(file, "General", "Name", "x\r\n[General]\r\nName=won"); }},
        {"value with LF", [&] { return profile::WriteString(file, "General", "Name", "x\nName=won"); }},
        {"key", [&] { return profile::WriteString(file, "General", "New\rName", "won"); }},
        {"section", [&] { return profile::WriteString(file, "General]\r\n[Other", "a", "won"); }},
        {"line of a section", [&] { return profile::WriteSection(file, "Other", {"a=2", "b=3\r\n[General]"}); }},
        {"new file", [&] { return profile::WriteString(dir / "B_System/new.ini", "S", "k", "v\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        EXPECT_FALSE(c.write());
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_EQ(TempFolder::read(file), Sample);
    }
    EXPECT_FALSE(fsys::FileExists(dir / "B_System/new.ini"));
}

TEST_F(ProfileFile, NulBytesAtTheEndEndTheText) {
    const std::string padded = dir.write("padded.ini", std::string("[S]\r\nk=v\0\0\0", 12));
    EXPECT_EQ(profile::GetString(padded, "S", "k", ""), "v");
    ASSERT_TRUE(profile::WriteString(padded, "S", "n", "1"));
    EXPECT_EQ(TempFolder::read(padded), "[S]\r\nk=v\r\nn=1\r\n");
    EXPECT_EQ(profile::GetString(padded, "S", "n", ""), "1");
}

// Edits keep the index of sections and keys as a fresh reading of the written text has it.
TEST(IniDocumentIndex, FollowsEveryEdit) {
    profile::IniDocument doc(text::ToCp932(
        "orphan=before any section\r\n"
        "[A]\r\nk=1\r\nK=dup\r\n; note\r\n\r\n"
        "[B]\nx=1\n"
        "[a]\r\nk=second A\r\nonly=in second\r\n"
        "[C]\r\n\r\n\r\n"
        "[D]\r\ny=1\r\nz=2"));
    const std::vector<std::function<bool(profile::IniDocument&)>> edits = {
        [](auto& d) { return d.SetValue("A", "new", "n1"); },
        [](auto& d) { return d.SetValue("B", "x", "2"); },
        [](auto& d) { return d.SetValue("C", "c", "in C"); },
        [](auto& d) { return d.SetValue("E", "e", "new section"); },
        [](auto& d) { return d.SetValue("A", "more", "m"); },
        [](auto& d) { return d.DeleteKey("A", "k"); },
        [](auto& d) { return d.SetValue("D", "w", "after a last line without end"); },
        [](auto& d) { return d.ReplaceSection("B", {"p=1", "q=2", "p=dup"}); },
        [](auto& d) { return d.SetValue("B", "r", "3"); },
        [](auto& d) { return d.ReplaceSection("F", {"f=1"}); },
        [](auto& d) { return d.DeleteSection("A"); },
        [](auto& d) { return d.SetValue("A", "k", "now the second A"); },
        [](auto& d) { return d.ReplaceSection("C", {}); },
        [](auto& d) { return d.SetValue("E", "e2", "x"); },
    };
    const std::vector<std::string> sections = {"A", "B", "C", "D", "E", "F", "none"};
    const std::vector<std::string> keys = {"k", "new", "more", "only", "x", "c", "e", "e2", "w", "y", "z", "p", "q",
                                           "r", "f", "orphan", "none"};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE("edit " + std::to_string(i));
        EXPECT_TRUE(edits[i](doc));
        const profile::IniDocument fresh(doc.Bytes());
        for (const auto& section : sections) {
            EXPECT_EQ(doc.HasSection(section), fresh.HasSection(section)) << section;
            EXPECT_EQ(doc.SectionLines(section), fresh.SectionLines(section)) << section;
            for (const auto& key : keys) {
                const std::string* mine = doc.Value(section, key);
                const std::string* theirs = fresh.Value(section, key);
                EXPECT_EQ(mine ? *mine : "(none)", theirs ? *theirs : "(none)") << section << " " << key;
            }
        }
    }
}

TEST_F(ProfileFile, ValueLimitCutsWholeCharactersWithWarning) {
    std::string atLimit(profile::MaxValueBytes, 'a');
    std::string wide;
    for (int i = 0; i < 550; ++i) wide += "日";  // 1100 CP932 bytes
    ASSERT_TRUE(profile::WriteString(file, "Long", "atLimit", atLimit));
    ASSERT_TRUE(profile::WriteString(file, "Long", "wide", wide));
    EXPECT_EQ(profile::GetString(file, "Long", "atLimit", ""), atLimit);
    EXPECT_TRUE(warnings.empty());
    std::string cut = profile::GetString(file, "Long", "wide", "");
    EXPECT_EQ(text::AnsiLength(cut), 1022u);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ProfileFile, SectionOverLimitIsReadWholeSoWritingItBackLosesNothing) {
    std::vector<std::string> lines;
    for (int i = 0; i < 2000; ++i) lines.push_back("Column" + std::to_string(i) + "=value " + std::to_string(i));
    ASSERT_TRUE(profile::WriteSection(file, "Grid-Order", lines));
    auto read = profile::GetSection(file, "Grid-Order");
    EXPECT_EQ(read, lines);
    ASSERT_EQ(warnings.size(), 1u);
    ASSERT_TRUE(profile::WriteSection(file, "Grid-Order", read));
    EXPECT_EQ(profile::GetString(file, "Grid-Order", "Column1999", ""), "value 1999");
}

}  // namespace
