// The folder copiers on a generated old installation, and on small trees where a case needs bytes
// of its own (templates in both encodings, style sheets, names that lead outside).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "InstallationGenerator.h"
#include "common/GeneratedInstallation.h"
#include "framework/mProcessedFiles.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/text/Cp932.h"
#include "support/cSkippedEntries.h"

namespace {

namespace fs = std::filesystem;
using installgen::InstallationGenerator;

// Reads a file's bytes, or "<missing>".
std::string Bytes(const std::string& path) {
    return fsys::FileExists(path) ? fsys::ReadFile(path) : std::string("<missing>");
}

// Shows each description on the panel and sets the abort flag once the given one has been shown.
struct AbortingPanel : testutil::RecordingPanel {
    std::function<void()> abort;
    std::size_t after = 0;
    void SetCaption(const std::string& text) override {
        RecordingPanel::SetCaption(text);
        if (abort && captions.size() == after) abort();
    }
};

}  // namespace

class FolderCopiers : public FileCoreFixture {
protected:
    void TearDown() override {
        if (workDb) workDb->Close();
        FileCoreFixture::TearDown();
    }

    // The core reads the generated old installation and the work database of the new one.
    void UseGenerated() {
        oldRoot = testutil::GeneratedInstallation("B6") / "B6";
        core.OldApplicationPath(oldRoot);
        Scan();
        workDb = jet::DBEngine::Instance().OpenDatabase(testutil::GeneratedInstallation("B6") / (std::string("new/") + InstallationGenerator::kConvertDb));
        core.ConvertDatabase(workDb.get());
    }
    // A work database whose style row holds the value given (none: no row).
    void UseStyleRow(const std::optional<std::string>& content) {
        workDb = jet::DBEngine::Instance().CreateDatabase(dir / "work.mdb");
        workDb->Execute("CREATE TABLE CSS (ID LONG, 名称 TEXT(50), 内容 MEMO)");
        if (content)
            workDb->Execute("INSERT INTO CSS (ID, 名称, 内容) VALUES (1, 'x', " +
                            (content->empty() ? std::string("NULL") : "'" + *content + "'") + ")");
        core.ConvertDatabase(workDb.get());
    }
    // A new run: its processed-file lists start empty.
    void FreshLists() {
        oldList = std::make_shared<cProcessedFiles>();
        newList = std::make_shared<cProcessedFiles>();
        core.ProcessedOldFiles(oldList);
        core.ProcessedNewFiles(newList);
    }
    std::string Old(const std::string& relative) const { return oldRoot + "/" + relative; }
    std::string New(const std::string& relative) const { return newRoot + "/" + relative; }

    std::shared_ptr<jet::Database> workDb;
};


TEST_F(FolderCopiers, EachFolderStepTakesItsFilesAndLeavesTheRest) {
    UseGenerated();
    const std::vector<std::pair<const char*, std::function<bool()>>> steps = {
        {"draw", [&] { return core.DoDraw(false); }},   {"html", [&] { return core.DoHtml(false); }},
        {"icon", [&] { return core.DoIcon(); }},        {"log", [&] { return core.DoLog(); }},
        {"mail", [&] { return core.DoMail(); }},        {"plan", [&] { return core.DoPlan(); }},
        {"output", [&] { return core.DoOutput(); }},    {"reins", [&] { return core.DoReins(); }},
        {"agent", [&] { return core.DoAgent(); }},      {"jpeg", [&] { return core.DoJpeg(false); }},
        {"temp", [&] { return core.DoTemp(false); }},   {"placement", [&] { return core.DoPlacement(); }},
        {"adv", [&] { return core.DoAdv(); }},          {"sns", [&] { return core.DoSns(); }},
        {"plugin", [&] { return core.DoPlugin(); }},    {"db", [&] { return core.DoDb(); }},
        {"dyn", [&] { return core.DoDyn(false); }},     {"inquiry", [&] { return core.DoInquiry(); }},
        {"filemanager", [&] { return core.DoFileManager(); }},
        {"custfilemanager", [&] { return core.DoCustFileManager(); }},
        {"zipup", [&] { return core.DoZipup(); }},      {"dyn_srv", [&] { return core.DoDyn_srv(); }},
        {"twitter", [&] { return core.DoTwitter(); }},
    };
    for (const auto& [name, step] : steps) EXPECT_TRUE(step()) << name << "\n" << cFastAddStringEx::Report().Text();

    // Old path -> where it lands ("" when it is left behind). Copies keep bytes and time stamp.
    const struct {
        const char* old;
        const char* landed;
    } files[] = {
        {"b_agent/Agent_List.PDF", "b_agent/Agent_List.PDF"},
        {"b_agent/readme.txt", "b_agent/readme.txt"},
        {"b_log/b_Ov-2013.log", "b_log/b_Ov-2013.log"},
        {"b_log/error.log", ""},
        {"b_mail/1.eml", "b_mail/1.eml"},
        {"b_mail1/2.eml", "b_mail1/2.eml"},
        {"b_mailbox/x.eml", ""},
        {"b_html/index.html", ""},
        {"b_html/kaiin/list.html", ""},
        {"b_html/mail/form.html", ""},
        {"b_html/mail/i/top.html", ""},
        {"b_html/i/12/detail.html", ""},
        {"b_html/kaiin/syousai/a.html", ""},
        {"b_html/syousai/1001.html", ""},
        {"b_html/index.htm", "b_html/index.htm"},
        {"b_html/style.css", "b_html/style.css"},
        {"b_html/sub/page.html", "b_html/sub/page.html"},
        {"b_html/i/logo.gif", "b_html/i/logo.gif"},
        {"b_html/point2.gif", ""},
        {"b_html/i/point2.png", ""},
        {"b_html/option/point2.gif", "b_html/option/point2.gif"},
        {"b_html/option/point2/mark.gif", "b_html/option/point2/mark.gif"},
        {"b_html/option/content.css", "b_html/option/content.css"},
        {"b_html/option/.htaccess", "b_html/option/.htaccess"},
        {"b_html/12/photo.jpg", "b_html/12/photo.jpg"},
        {"b_html/THUMBS.DB", ""},
        {"b_html/plan/a.dcf", "b_html/plan/a.dcf"},
        {"b_jpeg/4/Thumbs.db", ""},
        {"b_jpeg/drw/plan1.jpg", "b_jpeg/drw/plan1.jpg"},
        {"b_jpeg/photos/a.jpg", "b_jpeg/photos/a.jpg"},
        {"b_jpeg/photos/locked.jpg", "b_jpeg/photos/locked.jpg"},
        {"b_jpeg/35a/other.jpg", "b_jpeg/35a/other.jpg"},
        {"b_draw/k1001p3.txt", "b_draw/k1001p3.txt"},
        {"b_draw/k1001p4.txt", ""},
        {"b_draw/notes.txt", ""},
        {"b_draw/sample.ems", "b_draw/sample.ems"},
        {"b_icon/Icon1.GIF", "b_icon/Icon1.GIF"},
        {"b_icon/b_iclib.dll", ""},
        {"b_output/Report.XLS", "b_output/Report.XLS"},
        {"b_output/list.csv", ""},
        {"b_output/sub/DATA.CSV", ""},
        {"b_db/GoogleCalenderDB.mdb", "b_db/GoogleCalenderDB.mdb"},
        {"b_db/StepmailLogDB.mdb", "b_db/StepmailLogDB.mdb"},
        {"b_db/other.mdb", ""},
        {"b_db/B6VnDB.mdb", ""},
        {"b_placement/placement.ini", "B_Placement/placement.ini"},
        {"b_sns/img/share.png", "B_SNS/img/share.png"},
        {"b_sns/sub/SnsTemplate.xml", "B_SNS/sub/SnsTemplate.xml"},
        {"plugin/plugin.ini", "plugin/plugin.ini"},
        {"plugin/other/youtubedata.txt", "plugin/other/youtubedata.txt"},
        {"plugin/youtubedata.txt", ""},
        {"plugin/youtubedata/list.dat", ""},
        {"b_temp/ftp/hp.txt", "b_temp/ftp/hp.txt"},
        {"b_temp/other/designtemplate_tk.html", "b_temp/other/designtemplate_tk.html"},
        {"b_temp/temptou/designtemplate_tt/clean.html", "b_temp/temptou/designtemplate_tt/clean.html"},
        {"b_temp/temptou/x/plain.html", "b_temp/temptou/x/plain.html"},
        {"dyn/config.ini", "dyn/config.ini"},
        {"dyn/orig/readme.txt", "dyn/orig/readme.txt"},
        {"dyn_srv.ini", "dyn_srv.ini"},
        {"inquiry/20130401.txt", "inquiry/20130401.txt"},
        {"b_filemanager/share.txt", "b_filemanager/share.txt"},
        {"b_custfilemanager/cust1001.txt", "b_custfilemanager/cust1001.txt"},
        {"b_reins/import.txt", "b_reins/import.txt"},
        {"zipup/b.txt", "zipup/b.txt"},
        {"zipup/a.zip", ""},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.old);
        ASSERT_TRUE(fsys::FileExists(Old(f.old)));
        if (!*f.landed) {
            EXPECT_FALSE(newList->Contains(New(f.old)));
            EXPECT_FALSE(fs::exists(New(f.old)));
            continue;
        }
        EXPECT_EQ(Bytes(New(f.landed)), Bytes(Old(f.old)));
        EXPECT_EQ(fsys::LastWriteTime(New(f.landed)), fsys::LastWriteTime(Old(f.old)));
        EXPECT_EQ(fsys::GetAttributes(New(f.landed)) & fsys::attr::ReadOnly, 0);
        EXPECT_TRUE(newList->Contains(New(f.landed)));
    }
    // Folders made in the program's own spelling; the update marker beside the dynamic pages.
    EXPECT_FALSE(fs::exists(New("b_placement")));
    EXPECT_FALSE(fs::exists(New("b_sns")));
    EXPECT_EQ(Bytes(New("dyn/orig/update")), "");
    // Flyer files are converted before the output and flyer folders are copied, and not copied over.
    for (const char* flyer : {"b_output/flyer1.adv", "b_adv/flyer2.adv"}) {
        EXPECT_TRUE(Logged("【DEBUG】" + Old(flyer))) << flyer;
        EXPECT_NE(Bytes(New(flyer)), Bytes(Old(flyer))) << flyer;
        EXPECT_NE(Bytes(New(flyer)), "<missing>") << flyer;
    }

    for (const char* line : {"DoLog - count:3", "DoZipup - count:2", "DoDyn_srv - count:1", "DataBaseCopy - count:1"})
        EXPECT_TRUE(Logged("【INFO】" + std::string(line))) << line;
    EXPECT_FALSE(Logged("【INFO】DoDb - count:"));
    EXPECT_TRUE(Logged("【DEBUG】システムで再作成される為コピーされません (index.html)"));
}

TEST_F(FolderCopiers, AnAbortStopsTheStepBeforeItsNextFile) {
    UseGenerated();
    // Each step is aborted while its first file is described; DoDb answers True as the run's own
    // abort test ends the part.
    const std::vector<std::tuple<const char*, std::function<bool()>, const char*, bool>> steps = {
        {"DoAgent", [&] { return core.DoAgent(); }, "b_agent", false},
        {"DoMail", [&] { return core.DoMail(); }, "b_mail", false},
        {"DoHtml", [&] { return core.DoHtml(false); }, "b_html", false},
        {"DoJpeg", [&] { return core.DoJpeg(false); }, "b_jpeg", false},
        {"DoTemp", [&] { return core.DoTemp(false); }, "b_temp", false},
        {"DoDb", [&] { return core.DoDb(); }, "b_db", true},
    };
    AbortingPanel stopper;
    progress->SecondaryDescription(&stopper);
    for (const auto& [member, step, folder, answer] : steps) {
        SCOPED_TRACE(member);
        core.Abort(false);
        stopper.captions.clear();
        stopper.after = 1;
        stopper.abort = [&] { core.Abort(true); };
        EXPECT_EQ(step(), answer);
        EXPECT_FALSE(Logged("【INFO】" + std::string(member) + " - count:"));
        // The file described is the only one the step handled in its folder.
        std::size_t handled = 0;
        if (fs::exists(New(folder)))
            for (const auto& entry : fs::recursive_directory_iterator(New(folder))) handled += entry.is_regular_file();
        EXPECT_LE(handled, 1u);
    }
}

// Drawings and pictures are copied whenever the old file is newer, even where an earlier step of
// the run already handled the same source; the side databases are taken once per run. Both kinds
// leave a destination that is as new as its source alone.
TEST_F(FolderCopiers, DrawingsAndPicturesGoByDateTheSideDatabasesByTheRunsList) {
    const struct {
        const char* name;
        std::function<bool()> step;
        const char* file;  // below the old installation
        const char* kept;  // beside it, a file whose copy was written after it
        bool byDateOnly;
    } cases[] = {
        {"DoDraw", [&] { return core.DoDraw(false); }, "b_draw/k1207p3.txt", "b_draw/t88p3.txt", true},
        {"DoDraw", [&] { return core.DoDraw(false); }, "b_html/plan/Madori 2.dcf", "b_draw/m5p3.txt", true},
        {"DoHtml", [&] { return core.DoHtml(false); }, "b_html/kaiin/12/m1207p12.jpg", "b_html/5/m1207p5.jpg", true},
        {"DoJpeg", [&] { return core.DoJpeg(false); }, "b_jpeg/drw/m1207p3.JPG", "b_jpeg/a/m1207pa.mpg", true},
        {"DoDb", [&] { return core.DoDb(); }, "b_db/GoogleCalenderDB.mdb", "b_db/StepmailLogDB.mdb", false},
        {"DoDb", [&] { return core.DoDb(); }, "b_db/StepmailLogDB.mdb", "b_db/GoogleCalenderDB.mdb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.file);
        FreshLists();
        const auto times = [&](const std::string& line) {
            const auto lines = LogLines();
            return std::count(lines.begin(), lines.end(), line);
        };
        const auto listedBefore = times("【DEBUG】既にコピー済みかコンバート済みのため処理しませんでした");
        const auto newerBefore = times("【DEBUG】更新日付が新しいため処理しませんでした");
        Put("Old/B6/" + std::string(c.file), "old, newer", 1500000000);
        const std::string kept = c.kept;
        Put("Old/B6/" + kept, "old", 1400000000);
        Put("new/" + kept, "new, newer", 1400000001);
        Put("new/" + std::string(c.file), "new, older", 1499999999);
        Scan();
        mProcessedFiles::Record(oldList.get(), Old(c.file), 1);  // an earlier step of this run took it
        ASSERT_TRUE(c.step()) << cFastAddStringEx::Report().Text();

        EXPECT_EQ(Bytes(New(c.file)), c.byDateOnly ? "old, newer" : "new, older");
        EXPECT_EQ(Bytes(New(kept)), "new, newer");
        const std::vector<std::string> listed = Listed(*newList);
        const auto has = [&](const std::string& entry) {
            return std::find(listed.begin(), listed.end(), entry) != listed.end();
        };
        EXPECT_EQ(has("new/" + std::string(c.file) + "=1"), c.byDateOnly) << ::testing::PrintToString(listed);
        EXPECT_TRUE(has("new/" + kept + "=0")) << ::testing::PrintToString(listed);
        EXPECT_EQ(times("【DEBUG】既にコピー済みかコンバート済みのため処理しませんでした") > listedBefore, !c.byDateOnly);
        EXPECT_EQ(times("【DEBUG】更新日付が新しいため処理しませんでした") - newerBefore, 1);
        for (const char* file : {c.file, c.kept}) {
            fs::remove(Old(file));
            fs::remove(New(file));
        }
    }
}

TEST_F(FolderCopiers, TemplatePlaceholdersChangeOnlyTheirOwnBytesInEitherEncoding) {
    const std::string bom = "\xEF\xBB\xBF";
    const auto cp932 = [](const std::string& utf8) { return text::ToCp932(utf8); };
    // A UTF-8 page holds characters CP932 lacks (①, 🏠, 﨑) and line ends of both kinds; a CP932
    // page holds double-byte characters whose second byte is a "%"-free ASCII letter (ソ, 表).
    const std::string utf8Page = "<meta charset=\"utf-8\">\r\n<title>%タイトル%</title>①🏠髙﨑\n%GoogleAnlytics% ～ %タイトル%";
    const std::string utf8Fixed = "<meta charset=\"utf-8\">\r\n<title>%Title%</title>①🏠髙﨑\n%GoogleAnalytics% ～ %Title%";
    const std::string ansiPage = cp932("<title>%タイトル%</title>\r\nソフト表示 %GoogleAnlytics%");
    const std::string ansiFixed = cp932("<title>%Title%</title>\r\nソフト表示 %GoogleAnalytics%");
    const std::string ansiKind1 = cp932("<title>%タイトル%</title>\r\nソフト表示 %GoogleAnalytics%");
    const std::string untouched = cp932("<title>%Title%</title>\r\n一覧");
    const struct {
        const char* path;  // below b_temp
        std::string bytes;
        std::string expected;
        bool rewritten;
    } cases[] = {
        {"temptou/x/DesignTemplate_H_TK.html", utf8Page, utf8Fixed, true},
        {"temptou/designtemplate_h_tj/index.html", bom + utf8Page, bom + utf8Fixed, true},
        {"temptou/y/designtemplate_h_tk.html", ansiPage, ansiFixed, true},
        {"temptou/designtemplate_tm/index.html", ansiPage, ansiKind1, true},
        {"temptou/designtemplate_tk/clean.html", untouched, untouched, false},
        {"other/designtemplate_tk.html", ansiPage, ansiPage, false},
        {"temptou/x/plain.html", ansiPage, ansiPage, false},
    };
    std::int64_t stamp = 1300000000;
    for (const auto& c : cases) Put("Old/B6/b_temp/" + std::string(c.path), c.bytes, stamp += 3600);
    Scan();
    ASSERT_TRUE(core.DoTemp(false)) << cFastAddStringEx::Report().Text();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string target = New("b_temp/" + std::string(c.path));
        EXPECT_EQ(Bytes(target), c.expected);
        EXPECT_EQ(fsys::LastWriteTime(target), fsys::LastWriteTime(Old("b_temp/" + std::string(c.path))));
    }

    // SNS and tweet templates: UTF-8, the "%" or "@" pairs, written with the byte-order mark.
    const std::string sns = "<Body>%年間年収% ①🏠 %元付業者名Tel%\r\n%年間年収%</Body>";
    const std::string tweet = "<T>@年間年収@ @元付業者名Tel@ %年間年収%</T>";
    Put("Old/B6/b_sns/snsTemplate.xml", bom + sns);
    Put("Old/B6/b_sns/old/snsTemplate.xml.bak", sns);
    Put("Old/B6/b_sns/sub/SnsTemplate.xml", bom + sns);
    Put("Old/B6/TweetSettings.xml", bom + tweet);
    Scan();
    ASSERT_TRUE(core.DoSns());
    ASSERT_TRUE(core.DoTwitter());
    const std::string snsFixed = "<Body>%年間収入% ①🏠 %元付業者Tel%\r\n%年間収入%</Body>";
    EXPECT_EQ(Bytes(New("B_SNS/snsTemplate.xml")), bom + snsFixed);
    EXPECT_EQ(Bytes(New("B_SNS/old/snsTemplate.xml.bak")), bom + snsFixed);
    EXPECT_EQ(Bytes(New("B_SNS/sub/SnsTemplate.xml")), bom + sns);
    EXPECT_EQ(Bytes(New("TweetSettings.xml")), bom + "<T>@年間収入@ @元付業者Tel@ %年間年収%</T>");
    EXPECT_EQ(fsys::LastWriteTime(New("TweetSettings.xml")), fsys::LastWriteTime(Old("TweetSettings.xml")));
}

TEST_F(FolderCopiers, StyleTextIsAppendedOnceInTheStyleSheetsOwnEncoding) {
    const std::string utf8Sheet = "/* 会員ページ ① */\n.content { width: 760px }\n";
    const std::string ansiSheet = text::ToCp932("/* 会員ページ */\r\n.content { width: 760px }\r\n");
    const std::string style = "\n/* interior_movie: 室内動画 */\n.interior_movie { width: 640px }\n";
    const struct {
        const char* name;
        std::optional<std::string> row;  // none: no row; "": Null
        std::string sheet;
        std::string expected;
    } cases[] = {
        {"UTF-8 sheet", style, utf8Sheet, utf8Sheet + style},
        {"CP932 sheet", style, ansiSheet, ansiSheet + text::ToCp932(style)},
        {"Null style text", "", ansiSheet, ansiSheet},
        {"no style row", std::nullopt, utf8Sheet, utf8Sheet},
        {"sheet that has it", style, utf8Sheet + style, utf8Sheet + style},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(newRoot);
        fs::create_directories(newRoot);
        FreshLists();
        Put("Old/B6/b_html/option/css/content.css", c.sheet, 1350000000);
        Put("Old/B6/b_html/option/content.css", c.sheet, 1350000000);
        Scan();
        if (workDb) workDb->Close();
        fs::remove(dir / "work.mdb");
        UseStyleRow(c.row);
        ASSERT_TRUE(core.DoHtml(false)) << cFastAddStringEx::Report().Text();
        EXPECT_EQ(Bytes(New("b_html/option/css/content.css")), c.expected);
        EXPECT_EQ(fsys::LastWriteTime(New("b_html/option/css/content.css")), 1350000000);
        // Only the sheet of option/css gets the text.
        EXPECT_EQ(Bytes(New("b_html/option/content.css")), c.sheet);
        // A second run finds the copy as new as its source and leaves it.
        FreshLists();
        ASSERT_TRUE(core.DoHtml(false));
        EXPECT_EQ(Bytes(New("b_html/option/css/content.css")), c.expected);
    }
}

TEST_F(FolderCopiers, NoNameOfTheOldTreeLeadsACopyOutOfTheProgramFolder) {
    // Names that are plain on this system but read as "..\" by the folder matching of old paths;
    // were they followed, the files would land in the temporary folder beside the program folder.
    Put("Old/B6/b_agent/..\\..\\escaped/evil.txt", "x");
    Put("Old/B6/b_agent/sub/..\\..\\inside.txt", "y");
    Put("Old/B6/b_agent/ok.txt", "z");
    Put("Old/B6/b_html/..\\..\\web/page.htm", "w");
    Scan();
    EXPECT_TRUE(core.DoAgent());
    EXPECT_TRUE(core.DoHtml(false));
    std::vector<std::string> outside;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path())) {
        const std::string path = entry.path().string();
        if (path.starts_with(newRoot + "/") || path.starts_with(oldRoot) || !entry.is_regular_file()) continue;
        if (entry.path().filename() != "run.log") outside.push_back(path);
    }
    EXPECT_EQ(outside, std::vector<std::string>{});
    EXPECT_EQ(Bytes(New("b_agent/ok.txt")), "z");
    EXPECT_EQ(Bytes(New("b_agent/sub/..\\..\\inside.txt")), "y");
    EXPECT_TRUE(Logged("【WARN】プログラムフォルダの外を指すため処理しませんでした：" + Old("b_agent/..\\..\\escaped/evil.txt")));
}

TEST_F(FolderCopiers, FoldersTheNewVersionExpectsAreMadeEvenWhenNothingIsCopied) {
    const struct {
        const char* name;
        std::vector<const char*> oldFiles;
        std::function<bool()> step;
        const char* folder;
        bool made;
    } cases[] = {
        {"dyn without an old dyn", {"b_agent/a.txt"}, [&] { return core.DoDyn(false); }, "dyn", true},
        {"dyn excluded", {"dyn/a.txt"}, [&] { return core.DoDyn(true); }, "dyn", false},
        {"zipup of archives only", {"zipup/a.zip", "zipup/B.ZIP"}, [&] { return core.DoZipup(); }, "zipup", true},
        {"placement without files", {"b_placement/Thumbs.db"}, [&] { return core.DoPlacement(); }, "B_Placement", true},
        {"no placement", {"b_agent/a.txt"}, [&] { return core.DoPlacement(); }, "B_Placement", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(oldRoot);
        fs::remove_all(newRoot);
        fs::create_directories(newRoot);
        for (const char* file : c.oldFiles) Put("Old/B6/" + std::string(file), "data");
        Scan();
        EXPECT_TRUE(c.step());
        EXPECT_EQ(fs::is_directory(New(c.folder)), c.made);
        EXPECT_FALSE(fs::exists(New("dyn/orig/update")));
        if (c.made) {
            EXPECT_TRUE(fs::is_empty(New(c.folder)));
        }
    }
}

TEST_F(FolderCopiers, ExclusionOptionsKeepTheirFilesOutAndNothingElse) {
    UseGenerated();
    const struct {
        const char* name;
        std::function<bool()> step;
        std::vector<const char*> kept;    // still copied
        std::vector<const char*> missed;  // left out by the option
    } cases[] = {
        // First: a drawing file inside b_html is copied by the html step when drawings are excluded.
        {"draw", [&] { return core.DoDraw(true); }, {}, {"b_draw/k1001p3.txt", "b_html/plan/a.dcf", "b_draw/sample.ems"}},
        {"html", [&] { return core.DoHtml(true); }, {"b_html/style.css", "b_html/option/point2.gif", "b_html/plan/a.dcf"}, {"b_html/12/photo.jpg"}},
        {"jpeg", [&] { return core.DoJpeg(true); }, {"b_jpeg/photos/a.jpg", "b_jpeg/35a/other.jpg"}, {"b_jpeg/drw/plan1.jpg", "b_jpeg/4/Thumbs.db"}},
        {"temp", [&] { return core.DoTemp(true); }, {}, {"b_temp/ftp/hp.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.step());
        for (const char* file : c.kept) EXPECT_TRUE(fs::exists(New(file))) << file;
        for (const char* file : c.missed) EXPECT_FALSE(fs::exists(New(file))) << file;
    }
    EXPECT_TRUE(Logged("【DEBUG】画像フォルダのファイルコピーをスキップします"));
    EXPECT_FALSE(Logged("【INFO】DoTemp - count:"));
}

// Folders whose names differ only in letter case meet in one destination, which resolves folders
// without regard to case. The first file the run meets there is copied (the scan lists upper case
// before lower case where names differ in nothing else); the other one, though newer, stays where
// it is and is named in the log and the result report, and in a run again too. Files whose names
// differ in case are two files here: each is copied.
TEST_F(FolderCopiers, FoldersThatDifferOnlyInCaseCopyTheFirstFileOfANameAndNameTheOther) {
    cSkippedEntries::Run().Clear();
    Put("Old/B6/B_JPEG/1/i1010p1.jpg", "upper", 1400000000);
    Put("Old/B6/b_jpeg/1/i1010p1.jpg", "lower, newer", 1500000000);
    Put("Old/B6/b_jpeg/1/i1012p1.jpg", "alone", 1300000000);
    Put("Old/B6/B_JPEG/photos/Street.JPG", "first", 1400000000);
    Put("Old/B6/b_jpeg/photos/street.jpg", "second, newer", 1500000000);
    Put("Old/B6/b_jpeg/photos/Street.JPG.bak", "another name", 1400000000);
    Put("Old/B6/B_Agent/list.txt", "agent", 1400000000);
    Put("Old/B6/b_agent/list.txt", "agent, newer", 1500000000);
    Put("Old/B6/b_agent/Thumbs.db", "thumbs", 1400000000);
    fs::create_directories(New("b_Jpeg/1"));  // the new installation's own folder, in a third case
    Scan();
    // In the order the run meets them: the picture folders first, then the rest of b_jpeg, then b_agent.
    const std::vector<std::string> others = {Old("b_jpeg/1/i1010p1.jpg"), Old("b_agent/list.txt")};

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        if (run == 2) FreshLists();
        ASSERT_TRUE(core.DoJpeg(false)) << cFastAddStringEx::Report().Text();
        ASSERT_TRUE(core.DoAgent()) << cFastAddStringEx::Report().Text();

        EXPECT_EQ(Bytes(New("b_Jpeg/1/i1010p1.jpg")), "upper");
        EXPECT_EQ(fsys::LastWriteTime(New("b_Jpeg/1/i1010p1.jpg")), 1400000000);
        EXPECT_EQ(Bytes(New("b_Jpeg/1/i1012p1.jpg")), "alone");
        EXPECT_EQ(Bytes(New("b_Jpeg/photos/Street.JPG")), "first");
        EXPECT_EQ(Bytes(New("b_Jpeg/photos/street.jpg")), "second, newer");
        EXPECT_EQ(Bytes(New("b_Jpeg/photos/Street.JPG.bak")), "another name");
        EXPECT_EQ(Bytes(New("B_Agent/list.txt")), "agent");
        EXPECT_FALSE(fs::exists(New("b_jpeg")));
        EXPECT_FALSE(fs::exists(New("b_agent")));

        // Each destination is listed once, for its first file; the other file is listed as not copied.
        const std::string copied = run == 1 ? "=1" : "=0";
        std::vector<std::string> listedOld = Listed(*oldList), listedNew = Listed(*newList);
        std::sort(listedOld.begin(), listedOld.end());
        std::sort(listedNew.begin(), listedNew.end());
        EXPECT_EQ(listedOld, (std::vector<std::string>{
                                 "Old/B6/B_Agent/list.txt" + copied, "Old/B6/B_JPEG/1/i1010p1.jpg" + copied,
                                 "Old/B6/B_JPEG/photos/Street.JPG" + copied, "Old/B6/b_agent/list.txt=-1",
                                 "Old/B6/b_jpeg/1/i1010p1.jpg=-1", "Old/B6/b_jpeg/1/i1012p1.jpg" + copied,
                                 "Old/B6/b_jpeg/photos/Street.JPG.bak" + copied,
                                 "Old/B6/b_jpeg/photos/street.jpg" + copied}));
        EXPECT_EQ(listedNew, (std::vector<std::string>{
                                 "new/B_Agent/list.txt" + copied, "new/b_Jpeg/1/i1010p1.jpg" + copied,
                                 "new/b_Jpeg/1/i1012p1.jpg" + copied, "new/b_Jpeg/photos/Street.JPG.bak" + copied,
                                 "new/b_Jpeg/photos/Street.JPG" + copied, "new/b_Jpeg/photos/street.jpg" + copied}));
        EXPECT_EQ(mProcessedFiles::Sum(*newList).count, run == 1 ? 6 : 0);

        // The log names each file left, with the reason and where it would have gone.
        const auto lines = LogLines();
        for (const std::string& other : others) {
            const auto named = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.starts_with("【WARN】別のファイルを同じコピー先に書き込み済みのため、書き込みませんでした：" +
                                        other + " → " + newRoot + "/");
            });
            EXPECT_EQ(named, run) << other;
        }
    }

    // The result report names them once, under the reason.
    EXPECT_EQ(cSkippedEntries::Run().Count(cSkippedEntries::Kind::SameDestination), 2u);
    cFastAddStringEx report;
    cSkippedEntries::Run().AppendTo(report);
    std::string expected = "コピー先が別のファイルと重なるファイル（フォルダ名の大文字・小文字だけが違うか、リンクで同じファイルに着くもの） 2 個はコンバートせずにスキップしました。\r\n";
    for (const std::string& other : others) expected += "　" + other + "\r\n";
    EXPECT_EQ(report.Text(), expected);
    cSkippedEntries::Run().Clear();
}

// A data folder that is a plain file of its name: its step copies nothing, and the file is named
// with why and listed as not copied, not passed over as a file no step takes. A file whose name only
// begins like the folder's, or lies deeper, is no such file.
TEST_F(FolderCopiers, ADataFolderThatIsAFileIsNamedAsNotCopied) {
    const struct {
        const char* file;  // below the old folder
        std::function<bool(cB13FileConvertCore&)> step;
    } cases[] = {
        {"b_jpeg", [](cB13FileConvertCore& c) { return c.DoJpeg(false); }},
        {"B_HTML", [](cB13FileConvertCore& c) { return c.DoHtml(false); }},
        {"b_mail2", [](cB13FileConvertCore& c) { return c.DoMail(); }},
        {"b_agent", [](cB13FileConvertCore& c) { return c.DoAgent(); }},
        {"b_system", [](cB13FileConvertCore& c) { return c.DoSystem(); }},
    };
    for (const auto& c : cases) Put(std::string("Old/B6/") + c.file, "saved as a file");
    Put("Old/B6/b_agents.txt", "not the folder's name");
    Put("Old/B6/docs/b_plan", "not in the old folder itself");
    Scan();
    cSkippedEntries::Run().Clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(c.step(core));
        const std::string path = oldRoot + "/" + c.file;
        EXPECT_EQ(oldList->ActionOf(path), std::optional<std::int32_t>(-1));
        EXPECT_TRUE(Logged("【WARN】" + path + " はフォルダではなくファイルのため、コピーできませんでした。"));
    }
    EXPECT_TRUE(core.DoPlan());
    EXPECT_EQ(cSkippedEntries::Run().Count(cSkippedEntries::Kind::FileForFolder), std::size(cases));
    EXPECT_FALSE(oldList->Contains(oldRoot + "/b_agents.txt"));
    EXPECT_FALSE(oldList->Contains(oldRoot + "/docs/b_plan"));
    EXPECT_TRUE(fs::is_empty(newRoot));
    cSkippedEntries::Run().Clear();
}

// A file of the new installation that is a link gets its copy where the link leads, and the link
// stays. A link into the old installation, which is never written, or to no file, is left as it is:
// the source is listed as not copied, and the run log and the report name the link.
TEST_F(FolderCopiers, AFileThatIsALinkIsCopiedWhereItLeadsOrLeftAndNamed) {
    using Kind = cSkippedEntries::Kind;
    const struct {
        const char* name;         // below b_plan, in both installations
        std::string target;       // where the new installation's link leads
        std::optional<Kind> why;  // none: copied behind the link
    } cases[] = {
        {"shared.pdf", dir / "shared/plan.pdf", std::nullopt},
        {"old.pdf", Old("b_plan/other.pdf"), Kind::LinkIntoSource},
        {"gone.pdf", dir / "gone/plan.pdf", Kind::LinkToNoFile},
        {"folder.pdf", dir / "shared", Kind::LinkToNoFile},
    };
    Put("Old/B6/b_plan/other.pdf", "old installation's own");
    Put("shared/plan.pdf", "stock", 1300000000);
    fs::create_directories(New("b_plan"));
    for (const auto& c : cases) {
        Put(std::string("Old/B6/b_plan/") + c.name, std::string("new copy of ") + c.name, 1500000000);
        fs::create_symlink(c.target, New("b_plan/") + c.name);
    }
    Scan();
    cSkippedEntries::Run().Clear();
    EXPECT_TRUE(core.DoPlan());
    cFastAddStringEx report;
    cSkippedEntries::Run().AppendTo(report);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = New("b_plan/") + c.name;
        EXPECT_EQ(fs::read_symlink(link), c.target);
        if (!c.why) {
            EXPECT_EQ(Bytes(c.target), std::string("new copy of ") + c.name);
            continue;
        }
        EXPECT_EQ(oldList->ActionOf(Old("b_plan/") + c.name), std::optional<std::int32_t>(-1));
        EXPECT_NE(report.Text().find("　" + link + "\r\n"), std::string::npos) << report.Text();
        EXPECT_TRUE(Logged("【WARN】" + link + (*c.why == Kind::LinkIntoSource ? " はコンバート元のファイル " + c.target + " を指すリンクのため、書き込みませんでした。コンバート元には書き込みません。"
                                                                             : std::string(" はファイルでないものを指すリンクのため、書き込みませんでした。"))));
    }
    EXPECT_EQ(cSkippedEntries::Run().Count(Kind::LinkIntoSource), 1u);
    EXPECT_EQ(cSkippedEntries::Run().Count(Kind::LinkToNoFile), 2u);
    EXPECT_EQ(Bytes(Old("b_plan/other.pdf")), "old installation's own");
    EXPECT_EQ(Bytes(New("b_plan/other.pdf")), "old installation's own");
    EXPECT_FALSE(fs::exists(dir / "gone"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "shared"), fs::directory_iterator()), 1);
    cSkippedEntries::Run().Clear();
}

TEST_F(FolderCopiers, AFailedCopyEndsTheStepAndNamesItsFile) {
    Put("Old/B6/b_temp/a.txt", "a");
    Put("Old/B6/b_temp/b.txt", "b");
    Put("Old/B6/b_temp/c.txt", "c");
    Scan();
    // A folder where the second file would go: its copy cannot be made.
    fs::create_directories(New("b_temp/b.txt/x"));
    fsys::SetLastWriteTime(New("b_temp/b.txt"), 0);
    EXPECT_FALSE(core.DoTemp(false));
    EXPECT_EQ(Bytes(New("b_temp/a.txt")), "a");
    EXPECT_FALSE(fs::exists(New("b_temp/c.txt")));
    EXPECT_TRUE(newList->Contains(New("b_temp/a.txt")));
    EXPECT_NE(cFastAddStringEx::Report().Text().find("【Err.Number】"), std::string::npos);
    EXPECT_TRUE(Logged("【WARN】[cB13FileConvertCore.DoTemp]"));
    EXPECT_TRUE(Logged("【WARN】ERR_FILE:" + Old("b_temp/b.txt")));
    EXPECT_FALSE(Logged("【INFO】DoTemp - count:"));
}
