#include "DataFolders.h"

#include <string>

#include "TinyFiles.h"
#include "platform/fs/FileSystem.h"
#include "platform/jet/DBEngine.h"

namespace installgen {

namespace {

std::string PictureName(const PropertySamples::Picture& p, int slot) {
    return std::string(1, p.letter) + std::to_string(p.property) + "p" + std::to_string(slot);
}

// Folder of a picture by its publication state: web pages, member pages or the picture folder.
std::string StateFolder(const PropertySamples::Picture& p) {
    if (p.classification == 0 && p.published == 1) return p.member ? "b_html/kaiin" : "b_html";
    return "b_jpeg";
}

}  // namespace

const char* const DataFolders::DesignTemplateUtf8 =
    "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<title>%タイトル%</title>\n%GoogleAnlytics%\n"
    "<p>𠮷野家の2階 🏠 ～ 〜 %タイトル%</p>\n";

DataFolders::DataFolders(FileWriter& out, int size, const PropertySamples& properties, std::int64_t earliest,
                         std::int64_t span)
    : out_(out), size_(size), properties_(properties), earliest_(earliest), span_(span) {}

int DataFolders::Slot(int kind, int order) {
    switch (kind) {
    case 0: return 0;
    case 1: return order == 1 || order == 2 ? order : order + 8;
    case 2: return order >= 1 && order <= 5 ? order + 3 : order + 7;
    case 3: return 3;
    case 4: return 9;
    default: return 10;
    }
}

void DataFolders::Write() {
    WritePictures();
    WriteImageFolders();
    WriteOtherFolders();
    WriteSmallDatabases();
}

void DataFolders::Put(const std::string& relative, const std::string& bytes) {
    out_.Write(relative, bytes, FileWriter::SpreadTime(relative, earliest_, span_));
}

void DataFolders::PutText(const std::string& relative, const std::string& utf8) {
    out_.WriteAnsi(relative, utf8, FileWriter::SpreadTime(relative, earliest_, span_));
}

void DataFolders::WritePictures() {
    int n = 0;
    for (const auto& p : properties_.Pictures()) {
        if (++n % 9 == 0) continue;  // a record whose file was lost
        const int slot = Slot(p.kind, p.order);
        const bool fixedPlace = p.kind == 0 || p.kind == 3 || p.kind == 4;
        const std::string folder = fixedPlace ? "b_jpeg" : StateFolder(p);
        const std::string name = PictureName(p, slot);
        if (slot == 10) {
            Put(folder + "/a/" + std::string(1, p.letter) + std::to_string(p.property) + "pa.mp4", TinyFiles::Movie());
            PutText(folder + "/a/" + std::string(1, p.letter) + std::to_string(p.property) + "pax.html",
                    "<html><body><object><param name=\"Album\" value=\"" + std::string(1, p.letter) +
                        std::to_string(p.property) + "pa.mp4\"></object></body></html>\n");
            continue;
        }
        Put(folder + "/" + std::to_string(slot) + "/" + name + ".jpg", TinyFiles::Jpeg(name));
        if (p.kind == 1 && p.order <= 2 && p.property % 4 == 1)
            PutText("B_Plan/" + std::to_string(slot) + "/" + name + ".zch",
                    "[Plan]\nRooms=" + std::to_string(p.order) + "\n");
    }
    for (const auto& [number, letter] : properties_.Drawings()) {
        const std::string name = std::string(1, letter) + std::to_string(number) + "p3";
        PutText("b_draw/" + name + ".txt", "[Global]\nCount=1\n[Object-1]\nFile=\\b_jpeg\\3\\" + name + ".jpg\n");
    }
    // Files without a record: the image check adds rows for them.
    const int first = properties_.FirstProperty();
    Put("b_html/5/k" + std::to_string(first) + "p5.jpg", TinyFiles::Jpeg("unrecorded"));
    Put("b_jpeg/0/m" + std::to_string(first + 1) + "p0.jpg", TinyFiles::Jpeg("unrecorded original"));
}

void DataFolders::WriteImageFolders() {
    Put("b_jpeg/drw/plan1.jpg", TinyFiles::Jpeg("drawing folder"));
    Put("b_jpeg/photos/a.jpg", TinyFiles::Jpeg("photos"));
    Put("b_jpeg/photos/Street_View.JPG", TinyFiles::Jpeg("street"));
    Put("b_jpeg/35/k" + std::to_string(properties_.FirstProperty()) + "p35.jpg", TinyFiles::Jpeg("slot 35"));
    Put("b_jpeg/007/old.jpg", TinyFiles::Jpeg("007"));
    Put("b_jpeg/35a/other.jpg", TinyFiles::Jpeg("35a"));
    Put("b_jpeg/4/Thumbs.db", TinyFiles::ThumbsDb());
    Put("b_html/THUMBS.DB", TinyFiles::ThumbsDb());
    Put("b_html/12/photo.jpg", TinyFiles::Jpeg("html image folder"));
    Put("b_html/i/logo.gif", TinyFiles::Gif());
    Put("b_html/i/point2.png", TinyFiles::Png());
    Put("b_html/point2.gif", TinyFiles::Gif());
    Put("b_html/option/point2.gif", TinyFiles::Gif());
    Put("b_html/option/point2/mark.gif", TinyFiles::Gif());
    Put("b_html/option/img/Banner.PNG", TinyFiles::Png());
    PutText("b_html/plan/a.dcf", "DCF sample\n");
    PutText("b_draw/sample.ems", "EMS sample\n");
    PutText("b_html/plan/readme.txt", "間取図面\n");
    // A picture the shop protected against changes.
    const std::string locked = "b_jpeg/photos/locked.jpg";
    Put(locked, TinyFiles::Jpeg("read-only"));
    out_.MakeReadOnly(locked);
}

void DataFolders::WriteOtherFolders() {
    for (int k = 1; k <= 10 * size_; ++k) {
        PutText("b_mail/" + std::to_string(k) + ".eml",
                "From: cust" + std::to_string(k) + "@example.jp\nSubject: 資料請求\n\n物件資料をお願いします。\n");
        if (k % 2 == 0) PutText("b_mail1/" + std::to_string(k) + ".eml", "From: other@example.jp\n\n追加の問い合わせ\n");
    }
    PutText("b_mailbox/x.eml", "From: box@example.jp\n\n別フォルダ\n");
    for (int a = 1; a <= properties_.AgentCount(); ++a)
        PutText("b_agent/" + std::to_string(a) + "/会社案内.txt", "業者" + std::to_string(a) + "の資料\n");
    Put("b_agent/Agent_List.PDF", "%PDF-1.4\n%%EOF\n");
    out_.MakeReadOnly("b_agent/readme.txt");
    Put("b_icon/b_iclib.dll", TinyFiles::Dll());
    Put("b_icon/Icon1.GIF", TinyFiles::Gif());
    Put("b_output/Report.XLS", "Report\t2014\n");
    Put("zipup/a.zip", TinyFiles::Zip());
    for (int k = 1; k <= 2 * size_; ++k)
        PutText("b_log/b_Ov-2014" + std::to_string(100 + k) + ".log", "2014/01/01 09:00:00 起動\n");
    PutText("b_reins/export/" + std::to_string(properties_.FirstProperty()) + ".txt", "REINS\n");
    PutText("b_placement/map/layout.ini", "[Layout]\nCount=1\n");
    // A design template saved as UTF-8 without a byte-order mark, with characters CP932 lacks.
    Put("b_temp/temptou/designtemplate_h_tj/index.html", DesignTemplateUtf8);
    Put("b_sns/img/share.png", TinyFiles::Png());
}

void DataFolders::WriteSmallDatabases() {
    // Side databases of the old installation; the folder copier takes two of them.
    struct SideDatabase {
        const char* name;
        const char* table;
    };
    for (const auto& db : {SideDatabase{"GoogleCalenderDB.mdb", "CREATE TABLE 予定 (ID COUNTER, 件名 TEXT(100), 日付 DATETIME)"},
                           SideDatabase{"StepmailLogDB.mdb", "CREATE TABLE 送信ログ (ID COUNTER, 顧客番号 LONG, 結果 SHORT)"},
                           SideDatabase{"other.mdb", "CREATE TABLE 作業 (ID COUNTER, メモ MEMO)"}}) {
        const std::string relative = std::string("b_db/") + db.name;
        out_.MakeFolder("b_db");
        auto database = jet::DBEngine::Instance().CreateDatabase(out_.PathOf(relative));
        database->Execute(db.table, jet::dbFailOnError);
        database->Close();
        fsys::SetLastWriteTime(out_.PathOf(relative), FileWriter::SpreadTime(relative, earliest_, span_));
    }
    Put("b_db/backup/B6VnDB_20131231.bak", "backup");
}

}  // namespace installgen
