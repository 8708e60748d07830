/*
 * Checks cFileUtilities against temporary files: merging an INI section from an old file into a
 * new one through a shared cGroupItems model, key and section edits on that model, the converted
 * marker, reporting of failed writes, regex helpers, group filtering, attribute clearing, CP932
 * and UTF-8 text files, byte-level placeholder replacement and folder scans. The fixture points
 * the process-wide logger at run.log in each test's folder, so tests can look for the warnings
 * written there. A model remembers what it was given: the same section merged into it twice is
 * refused with VB error 457.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "dbconvert/masters/RunLog.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "platform/ui/FakeUserInterface.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cSubItems.h"

namespace {

using testutil::TempFolder;

// Gives the "key=value" lines the model holds for a section, in their stored order, so
// expectations can compare plain vectors.
std::vector<std::string> Lines(const cFileUtilities& u, const std::string& section, const cGroupItems& model) {
    return u.SectionLines(section, model);
}

class FileUtilities : public ::testing::Test {
protected:
    // The logger is a singleton shared by every test, so each test sends it to its own folder; the
    // tests that read run.log rely on these three settings.
    void SetUp() override {
        auto& log = cLogger2::Instance();
        log.OutputPath(dir / "run.log");
        log.AllowOutput(true);
        log.OutputLevel(0);
    }
    // Output is switched off again because the logger outlives this fixture and would otherwise go
    // on writing to this test's run.log.
    void TearDown() override { cLogger2::Instance().AllowOutput(false); }
    // Writes the text under the test folder and returns the full path, so the result can go
    // straight into the calls under test.
    std::string Ini(const std::string& name, const std::string& text) { return dir.write(name, text); }

    TempFolder dir;
    cFileUtilities u;
};

}  // namespace

// A key written twice keeps the value of its first line, which the old program read.
TEST_F(FileUtilities, MergeKeepsOldKeysFirstWithTheirFirstValueThenKeysOnlyTheNewFileHas) {
    const auto oldFile = Ini("old.ini", "[Main]\r\nA=1\r\nB=2\r\na=3\r\n[Other]\r\nZ=0\r\n");
    const auto newFile = Ini("new.ini", "; head\r\n[Main]\r\nC=9\r\nB=8\r\n;note\r\nC=7\r\n\r\n[Keep]\r\nK=1\r\n");
    EXPECT_EQ(profile::GetString(oldFile, "Main", "a", "-"), "1");
    cGroupItems model;
    ASSERT_TRUE(u.MergeIniSection(oldFile, newFile, model, "Main"));
    // Trace: old Main gives A=1, B=2 and drops a=3 as a case-blind repeat of A; of the new file's
    // keys only C is missing, and its first value 9 wins over the later C=7, while its B=8 gives
    // way to the old 2.
    EXPECT_EQ(Lines(u, "Main", model), (std::vector<std::string>{"A=1", "B=2", "C=9"}));
    // Only the Main section is rewritten: its comment line and duplicate keys go, while the ";
    // head" line in front, the blank line and [Keep] stay where they were, and the old [Other] is
    // not brought over.
    EXPECT_EQ(TempFolder::read(newFile), "; head\r\n[Main]\r\nA=1\r\nB=2\r\nC=9\r\n\r\n[Keep]\r\nK=1\r\n");
    // The model holds the section now: merging it again into the same model is refused.
    const long number = [&] {
        try {
            // Lowercase "main" still names the section already in the model, which is why this
            // call raises instead of returning.
            u.MergeIniSection(oldFile, newFile, model, "main");
        } catch (const vb::VbError& e) {
            return e.Number();
        }
        return 0L;
    }();
    EXPECT_EQ(number, 457);
    cGroupItems fresh;
    // The refusal belongs to the model, not to the files: a new model takes the same merge again.
    EXPECT_TRUE(u.MergeIniSection(oldFile, newFile, fresh, "Main"));
}

// A line without "=" is a key without a value: it stays a line of its own, apart from "key=".
TEST_F(FileUtilities, KeyLinesSplitAtTheFirstEqualsSignThatIsNotTheFirstCharacter) {
    cGroupItems model;
    // Trace: "X==1" is key X with value "=1", "==5" is key "=" with value "5" and "Path=C:\a=b"
    // keeps everything after its first "=" as the value, while "=5", "=" and "" give no key and
    // are dropped.
    u.LoadSectionOverwrite("S", model, {"X==1", "=5", "K=", "==5", "no key", "Path=C:\\a=b", "=", ""});
    EXPECT_EQ(Lines(u, "S", model), (std::vector<std::string>{"X==1", "K=", "==5", "no key", "Path=C:\\a=b"}));
    u.LoadSectionOverwrite("Empty", model, {});
    // An empty list leaves no empty section behind.
    EXPECT_FALSE(u.SectionExists(model, "Empty"));
}

// The section functions give a line without "=" as it stands and write it back so: merged, it
// arrives where it stood, once, as a line of its own; the new file's own such line comes behind.
TEST_F(FileUtilities, MergeCarriesALineWithoutEqualsSignWhereItStood) {
    const auto oldFile = Ini("old.ini", "[Printer]\r\nname2=\r\n name3 \r\nname4=val4\r\nName3\r\n");
    const auto newFile = Ini("new.ini", "[Printer]\r\nname3\r\nX=1\r\nnewOnly\r\n[Next]\r\nY=2\r\n");
    cGroupItems model;
    ASSERT_TRUE(u.MergeIniSection(oldFile, newFile, model, "Printer"));
    // " name3 " arrives trimmed as the line "name3", "Name3" is dropped as a case-blind repeat of
    // it, and the new file's own "name3" merges into that same line rather than appearing again;
    // "newOnly" comes after the old lines.
    EXPECT_EQ(TempFolder::read(newFile),
              "[Printer]\r\nname2=\r\nname3\r\nname4=val4\r\nX=1\r\nnewOnly\r\n[Next]\r\nY=2\r\n");
    // Read as the old program read it: a key without a value.
    EXPECT_EQ(profile::GetString(newFile, "Printer", "name3", "default"), "default");
}

// Old files as editors leave them: a value's bytes arrive in the new file as they were, whatever
// the old file's line ends, mark or header blanks, and a NUL inside a line stays a byte of it.
TEST_F(FileUtilities, MergedValuesArriveByteForByte) {
    using namespace std::string_literals;
    const std::string kanji = text::ToCp932("株式会社○△□不動産");
    const struct {
        const char* name;
        std::string old;
        std::string line;  // as it arrives in the new file
    } cases[] = {
        {"NUL inside a line", "[S]\r\nk=a\0b\r\n"s, "k=a\0b\r\n"s},
        {"blanks after the header", "[S] \t \r\nk=" + kanji + "\r\n", "k=" + kanji + "\r\n"},
        {"marked, LF only", "\xEF\xBB\xBF[S]\nk=" + kanji + "\n", "k=" + kanji + "\r\n"},
        {"marked, mixed line ends", "\xEF\xBB\xBF[S]\r\nx=1\nk=" + kanji + "\r\ny=\x82\n", "k=" + kanji + "\r\ny=\x82\r\n"},
    };
    // In every case the old value replaces "k=new"; the line end becomes CRLF whatever the old
    // file used, and the byte-order mark and blanks after the header do not stop the section from
    // being found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto oldFile = Ini("old.ini", c.old);
        const auto newFile = Ini("new.ini", "[S]\r\nk=new\r\nz=9\r\n");
        cGroupItems model;
        ASSERT_TRUE(u.MergeIniSection(oldFile, newFile, model, "S"));
        // Only the arrival of the line is checked, with the whole file printed when it is missing.
        EXPECT_NE(TempFolder::read(newFile).find(c.line), std::string::npos) << TempFolder::read(newFile);
    }
}

TEST_F(FileUtilities, MergeWithAMissingSectionOnEitherSide) {
    const auto oldFile = Ini("old.ini", "[Only]\r\nA=1\r\n");
    const auto newFile = Ini("new.ini", "[Mine]\r\nC=9\r\n");
    cGroupItems m1, m2;
    ASSERT_TRUE(u.MergeIniSection(oldFile, newFile, m1, "Mine"));
    ASSERT_TRUE(u.MergeIniSection(oldFile, newFile, m2, "Only"));
    // A section only the new file has is left alone; one only the old file has is added as a new
    // section at the end.
    EXPECT_EQ(TempFolder::read(newFile), "[Mine]\r\nC=9\r\n[Only]\r\nA=1\r\n");
}

TEST_F(FileUtilities, MergeAsTakesTheOldSectionIntoAnotherName) {
    const auto oldFile = Ini("old.ini", "[A]\r\nx=1\r\ny=2\r\n");
    const auto newFile = Ini("new.ini", "[A]\r\nq=0\r\n[B]\r\nz=3\r\nX=9\r\n");
    cGroupItems model;
    ASSERT_TRUE(u.MergeIniSectionAs(oldFile, newFile, model, "A", "B"));
    // Old [A] is read and written as [B]; the new [A] is untouched, the new B key X is dropped as
    // a repeat of x, and z follows the old keys.
    EXPECT_EQ(TempFolder::read(newFile), "[A]\r\nq=0\r\n[B]\r\nx=1\r\ny=2\r\nz=3\r\n");
}

TEST_F(FileUtilities, NumberedLoadingGivesAddedKeysCountersFrom300) {
    cGroupItems model;
    u.LoadSectionOverwrite("Order", model, {"W=5", ""});
    // With 1, each added key gets a counter from 300 upward instead of its value: W is already
    // there, so w=b is skipped, and the second X is dropped, so X, Y and Z get 300 to 302.
    u.LoadSectionMissingNumbered("Order", &model, {"X=a", "w=b", "Y=c", "X=d", "Z=e"}, 1);
    EXPECT_EQ(Lines(u, "Order", model), (std::vector<std::string>{"W=5", "X=300", "Y=301", "Z=302"}));
    // The counter starts again at 300 on each call.
    u.LoadSectionMissingNumbered("Order", &model, {"V=a"}, 1);
    EXPECT_EQ(Lines(u, "Order", model).back(), "V=300");
    // With 0 the given values are kept, and the first of two equal keys wins.
    u.LoadSectionMissingNumbered("Align", &model, {"X=a", "X=b"}, 0);
    EXPECT_EQ(Lines(u, "Align", model), (std::vector<std::string>{"X=a"}));
    // A null model is accepted; the call only has to return without raising.
    u.LoadSectionMissing("Align", nullptr, {"Q=1"});
}

TEST_F(FileUtilities, ModelOperationsFindKeysWithoutRegardToCase) {
    cGroupItems model;
    auto section = u.GetOrAddSection(model, "RegulationsFile");
    // Blanks around the name and a different case still find the same section object, so no second
    // section is added.
    EXPECT_EQ(u.GetOrAddSection(model, " regulationsfile "), section);
    u.SetKeyValue(*section, "RegulationsFile_B_物件", "a.set");
    // Only an existing key is changed; a missing one is not created.
    u.SetValueIfExists(*section, "missing", "x");
    EXPECT_FALSE(u.KeyExists(*section, "missing"));
    u.SetValueIfExists(*section, "regulationsfile_b_物件", "b.set");
    EXPECT_EQ(u.RenameKey(*section, "nothere", "Other"), nullptr);
    // The renamed key keeps the value set through its lowercase spelling and returns non-null; a
    // missing key gives nullptr.
    auto renamed = u.RenameKey(*section, "RegulationsFile_B_物件", "RegulationsFile_B_取扱物件");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(Lines(u, "RegulationsFile", model), (std::vector<std::string>{"RegulationsFile_B_取扱物件=b.set"}));
    // Section names are matched without regard to case here too; a missing section or a null model
    // gives nullptr.
    auto moved = u.RenameSection(&model, "regulationsFILE", "Files");
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(u.SectionExists(model, "RegulationsFile"));
    EXPECT_EQ(Lines(u, "Files", model), (std::vector<std::string>{"RegulationsFile_B_取扱物件=b.set"}));
    EXPECT_EQ(u.RenameSection(&model, "none", "x"), nullptr);
    EXPECT_EQ(u.RenameSection(nullptr, "Files", "x"), nullptr);
}

TEST_F(FileUtilities, ConvertedMarkerIsOkInSectionEditionUnderTheVersionMark) {
    struct Case {
        const char* content;
        bool converted;
    };
    u.VersionMark("B7Vn");
    // The marker is key "Version_" plus the mark in section Edition: the section and key names are
    // matched case-blind, but the value must be exactly "OK".
    for (const Case& c : {Case{"[Edition]\r\nVersion_B7Vn=OK\r\n", true}, Case{"[Edition]\r\nVersion_B7Vn=ok\r\n", false},
                          Case{"[Edition]\r\nVersion_BOv12=OK\r\n", false}, Case{"[edition]\r\nversion_b7vn=OK\r\n", true},
                          Case{"[Other]\r\nVersion_B7Vn=OK\r\n", false}}) {
        EXPECT_EQ(u.IsConverted(Ini("m.ini", c.content)), c.converted) << c.content;
    }
    EXPECT_FALSE(u.IsConverted(dir / "missing.ini"));
    const auto file = Ini("mark.ini", "[Edition]\r\nName=x\r\n");
    ASSERT_TRUE(u.MarkConverted(file));
    // Marking adds the key at the end of the existing Edition section, keeping the lines already
    // there.
    EXPECT_EQ(TempFolder::read(file), "[Edition]\r\nName=x\r\nVersion_B7Vn=OK\r\n");
    EXPECT_TRUE(u.IsConverted(file));
}

TEST_F(FileUtilities, AFailedWriteIsReportedAndTheFileIsNeverMarkedAfterIt) {
    // A file standing where the settings folder should be makes every write fail.
    const std::string blocker = dir.write("B_system", "not a folder");
    const std::string file = dir / "B_system/system.ini";
    const auto oldFile = Ini("old.ini", "[Main]\r\nA=2\r\n");
    cGroupItems model;
    EXPECT_FALSE(u.MergeIniSection(oldFile, file, model, "Main"));
    EXPECT_FALSE(u.WriteIniString(file, "Main", "B", "1"));
    std::filesystem::remove(blocker);
    Ini("B_system/system.ini", "[Main]\r\nA=1\r\n");
    // The earlier failed writes to this path are remembered, so marking it is refused and a
    // warning is logged even though the file can now be written.
    EXPECT_FALSE(u.MarkConverted(file));  // writable now, but a value is missing
    EXPECT_EQ(TempFolder::read(file), "[Main]\r\nA=1\r\n");
    EXPECT_TRUE(RunLogHas(dir / "run.log",
                          "【WARN】[cFileUtilities.MarkConverted] 書き込めなかった設定があるため、コンバート済みにしませんでした：" + file));
    // A file with no failed write behind it is marked, so the remembered failure belongs to the
    // path that failed.
    EXPECT_TRUE(u.MarkConverted(Ini("other.ini", "")));
}

TEST_F(FileUtilities, EscapeRegexEscapesTheTwelvePatternCharacters) {
    EXPECT_EQ(cFileUtilities::EscapeRegex(R"(/home/a.b+c (1)/[x]{y}\z$^|?*)"),
              R"(/home/a\.b\+c \(1\)/\[x]\{y}\\z\$\^\|\?\*)");
    const std::string folder = "/srv/shop (new)/B6+1.0";
    EXPECT_TRUE(u.RegexTest(folder + "/b_agent/x.txt", "^" + cFileUtilities::EscapeRegex(folder) + "/b_agent/"));
    // Because the escaped "." matches only a dot, "1x0" does not match "1.0".
    EXPECT_FALSE(u.RegexTest("/srv/shop (new)/B6+1x0/b_agent/x.txt", "^" + cFileUtilities::EscapeRegex(folder) + "/b_agent/"));
}

TEST_F(FileUtilities, RegexHelpersTurnErrorsIntoFalseOrEmpty) {
    cGroupItems tree;
    tree.Add("", "/old/B6/b_jpeg");
    // Group names are matched case-blind: "/B_JPEG$" finds "b_jpeg".
    EXPECT_TRUE(u.AnyGroupNameMatches(&tree, "/B_JPEG$"));
    // A pattern that cannot be compiled, or a null tree, gives false instead of raising.
    EXPECT_FALSE(u.AnyGroupNameMatches(&tree, "(unclosed"));
    EXPECT_FALSE(u.AnyGroupNameMatches(nullptr, "x"));
    EXPECT_FALSE(u.RegexTest("abc", "[a"));
    // Replacement text may use $1 for the first captured group; a pattern that cannot be compiled
    // gives an empty string.
    EXPECT_EQ(u.RegexReplace(std::string("a1b22"), "(\\d+)", "<$1>"), "a<1>b<22>");
    EXPECT_EQ(u.RegexReplace(std::string("abc"), "(", "x"), "");
}

TEST_F(FileUtilities, FilterGroupsCopiesMatchingFoldersWithFileNamesOnly) {
    cGroupItems tree;
    auto jpeg = tree.Add("", "/old/B6/b_jpeg");
    jpeg->cSubItems()->Add("", "/old/B6/b_jpeg/a.jpg")->Value(10.0);
    tree.Add("", "/old/B6/b_html");
    auto sub = tree.Add("", "/old/B6/b_jpeg/1");
    // "b_jpeg" matches both "/old/B6/b_jpeg" and "/old/B6/b_jpeg/1", so two groups are copied, in
    // tree order.
    auto result = u.FilterGroups(tree, "b_jpeg");
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->Count(), 2);
    auto first = *result->begin();
    EXPECT_EQ(first->Name(), "/old/B6/b_jpeg");
    ASSERT_EQ(first->cSubItems()->Count(), 1);
    // The copied file keeps its name but not its value, so the size 10 becomes empty text.
    EXPECT_EQ(first->cSubItems()->Item(1)->Value().text(), "");
    EXPECT_EQ(u.FilterGroups(tree, "b_none"), nullptr);
    // No match, and an empty pattern, both give nullptr rather than an empty collection.
    EXPECT_EQ(u.FilterGroups(tree, ""), nullptr);
    // Sub-item names are matched case-blind: "A\.JPG$" finds "a.jpg"; Item is numbered from 1.
    auto files = u.FilterSubItems("A\\.JPG$", *jpeg);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->Item(1)->Name(), "/old/B6/b_jpeg/a.jpg");
    EXPECT_EQ(u.FilterSubItems("x", *sub), nullptr);
}

TEST_F(FileUtilities, ClearAttributeOnlyClearsBitsThatAreAllSet) {
    const auto file = dir.write("ro.txt", "x");
    ::chmod(file.c_str(), 0444);
    // With 1 the file, made read-only by 0444, gets owner write permission back.
    u.ClearAttribute(file, 1);
    struct stat st;
    ::stat(file.c_str(), &st);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    u.ClearAttribute(file, 1);  // writable already: unchanged
    ::stat(file.c_str(), &st);
    EXPECT_NE(st.st_mode & S_IWUSR, 0u);
    // A missing file gives no error.
    u.ClearAttribute(dir / "missing.txt", 1);
}

TEST_F(FileUtilities, TextFilesInAnsiAndUtf8) {
    const auto ansi = dir / "a.txt";
    EXPECT_TRUE(u.WriteText(ansi, "物件", 2, true));
    // The call with 8 adds to the file written by the call with 2, so both words end up in it as
    // CP932 bytes.
    EXPECT_TRUE(u.WriteText(ansi, "情報", 8, true));
    EXPECT_EQ(TempFolder::read(ansi), "\x95\xA8\x8C\x8F\x8F\xEE\x95\xF1");
    std::string text;
    EXPECT_TRUE(u.ReadText(ansi, text));
    EXPECT_EQ(text, "物件情報");
    // This call replaces the content, leaving only "x".
    EXPECT_TRUE(u.WriteText(ansi, "x", 2, false));
    EXPECT_EQ(TempFolder::read(ansi), "x");
    const auto errorOf = [](auto&& f) {
        try {
            f();
        } catch (const vb::VbError& e) {
            return e.Number();
        }
        return 0L;
    };
    // With 8 a missing file raises VB error 53, and reading one raises the same.
    EXPECT_EQ(errorOf([&] { u.WriteText(dir / "none.txt", "x", 8, false); }), 53);
    EXPECT_EQ(errorOf([&] { u.ReadText(dir / "none.txt", text); }), 53);

    const auto utf8 = dir / "sns.txt";
    EXPECT_TRUE(u.WriteTextUtf8(utf8, "ツイート①"));
    // The UTF-8 file starts with a byte-order mark.
    EXPECT_EQ(TempFolder::read(utf8), "\xEF\xBB\xBFツイート①");
    EXPECT_TRUE(u.WriteTextUtf8(utf8, "短い"));
    EXPECT_TRUE(u.ReadTextUtf8(utf8, text));
    // Writing the shorter text leaves no tail of the longer one, and reading drops the mark again.
    EXPECT_EQ(text, "短い");
}

namespace {

// "folder: file(size) ..." per recorded folder, paths below the root.
std::vector<std::string> Tree(const cGroupItems& tree, const std::string& root) {
    // Each group gives one line, its path below the root followed by "name(size)" for each file,
    // so the order of lines is the tree's own order.
    std::vector<std::string> out;
    for (const auto& group : tree) {
        std::string line = group->Name().substr(root.size()) + ":";
        for (const auto& file : *group->cSubItems())
            line += " " + file->Name().substr(group->Name().size() + 1) + "(" + file->Value().text() + ")";
        out.push_back(line);
    }
    return out;
}

}  // namespace

// In CP932 a lead byte (81-9F, E0-FC) takes the next byte with it, whatever that byte would mean
// on its own: a trail byte in 81-9F is no lead byte, so a placeholder right behind it is found.
TEST(ReplaceInBytes, AnsiTextPairsEveryLeadByteWithItsTrailByte) {
    const std::string placeholder = text::ToCp932("%タイトル%"), title = "%Title%";
    const struct {
        const char* what;
        std::string before;  // raw CP932 bytes in front of the placeholder
    } cases[] = {
        {"katakana, trail 83", "\x83\x83"},
        {"level-1 kanji, trail 9F", "\x88\x9F"},
        {"lead E0, trail 9F", "\xE0\x9F"},
        {"lead E5, trail 81", "\xE5\x81"},
        {"lead EA, trail 9F", "\xEA\x9F"},
        {"lead ED, trail 8F", "\xED\x8F"},
        {"lead FA, trail 9F", "\xFA\x9F"},
        {"lead FC, trail 4B", "\xFC\x4B"},
        {"two kanji whose trail bytes are lead bytes", "\xE0\x81\xEA\x9F"},
        {"a single-byte katakana", "\xB1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case puts the same bytes in front of two placeholders and in front of "</p>", so
        // exactly two matches must be found, whatever those bytes are.
        std::string bytes = "<p>" + c.before + placeholder + "\r\n" + c.before + "</p>" + c.before + placeholder;
        // The placeholder is given in UTF-8 and searched for as CP932 bytes; the call returns the
        // number of replacements.
        EXPECT_EQ(cFileUtilities::ReplaceInBytes(bytes, "%タイトル%", title, false), 2);
        EXPECT_EQ(bytes, "<p>" + c.before + title + "\r\n" + c.before + "</p>" + c.before + title);
    }
    // A placeholder's bytes that begin inside a double-byte character are not one: the trail byte of
    // "ソ" is the backslash.
    std::string inside = text::ToCp932("ソ") + "n";
    // The backslash here is the trail byte of a double-byte character, so it does not start a
    // match and nothing is replaced.
    EXPECT_EQ(cFileUtilities::ReplaceInBytes(inside, "\\n", "<br>", false), 0);
    EXPECT_EQ(inside, text::ToCp932("ソ") + "n");
}

TEST_F(FileUtilities, ScanRecordsEveryFolderOnceWithoutFollowingLinks) {
    const std::string root = dir / "old";
    dir.write("old/b_jpeg/1/k1p1.jpg", "12345");
    dir.write("old/b_jpeg/Thumbs.db", "t");
    dir.write("old/readme.txt", "");
    std::filesystem::create_directories(root + "/b_empty");
    dir.write("outside/secret.txt", "s");
    std::filesystem::create_directory_symlink(root, root + "/b_jpeg/loop");
    std::filesystem::create_directory_symlink(dir / "outside", root + "/b_out");
    std::filesystem::create_symlink(dir / "outside/secret.txt", root + "/b_jpeg/link.txt");

    std::shared_ptr<cGroupItems> tree = std::make_shared<cGroupItems>();
    tree->Add("", "stale");
    // The scan clears what the tree held, as the missing "stale" entry shows; links to folders and
    // files are neither followed nor recorded, and an empty folder still gets its own line.
    ASSERT_TRUE(u.ScanFolder(root, tree, ""));
    // The root comes first with an empty relative path; sizes are byte counts.
    EXPECT_EQ(Tree(*tree, root), (std::vector<std::string>{":" " readme.txt(0)", "/b_empty:",
                                                           "/b_jpeg: Thumbs.db(1)", "/b_jpeg/1: k1p1.jpg(5)"}));

    // A start folder below the root limits the scan to that branch and replaces the earlier
    // result.
    ASSERT_TRUE(u.ScanFolder(root, tree, "/b_jpeg"));
    EXPECT_EQ(Tree(*tree, root), (std::vector<std::string>{"/b_jpeg: Thumbs.db(1)", "/b_jpeg/1: k1p1.jpg(5)"}));
}

TEST_F(FileUtilities, ScanPassesOverAFolderItCannotReadAndSaysSo) {
    const std::string root = dir / "old";
    dir.write("old/a.txt", "a");
    dir.write("old/b_agent/1/a.txt", "a");
    dir.write("old/b_html/index.html", "h");
    // The folder goes away while the scan is under way, as a folder that cannot be read would.
    ui::FakeUserInterface ui;
    // The callback runs when the scan pumps the user interface, removing b_agent after the scan
    // has begun.
    ui.OnPump([&] { std::filesystem::remove_all(root + "/b_agent"); });
    std::shared_ptr<cGroupItems> tree;
    // A null tree is filled with a new one, and a folder that cannot be read does not make the
    // scan fail.
    ASSERT_TRUE(u.ScanFolder(root, tree, ""));
    EXPECT_EQ(Tree(*tree, root), (std::vector<std::string>{": a.txt(1)", "/b_html: index.html(1)"}));
    const auto lines = RunLogLines(dir / "run.log");
    const std::string warning =
        "【WARN】[cFileUtilities.ScanFolderRecursive] フォルダを読み込めないため処理しませんでした：" + root + "/b_agent";
    // Lines are matched by their start, so anything written after the path does not hide the
    // warning.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(warning, 0) == 0; }),
              lines.end());
}
