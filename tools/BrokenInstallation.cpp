/*
 * Damages a generated old installation folder with one named fault at a time. Names, Parse and
 * Name map each Fault to its command-line spelling and back. Break dispatches on the fault. Some
 * faults go through the jet engine to the old main database; others edit settings files in place
 * or plant links, pipes, folders and permission changes with the filesystem. Rewrite keeps a
 * replaced file's last-write time. FreePageInUse edits a SQLite file's header directly and appends
 * a page, then restores the file's time the same way. Break expects the files it edits to exist.
 */
#include "BrokenInstallation.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "InstallationGenerator.h"
#include "SampleRandom.h"
#include "TinyFiles.h"
#include "build_settings.h"
#include "platform/fs/FileSystem.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/text/Cp932.h"
#include "platform/text/Utf8Text.h"

namespace installgen {

namespace {

namespace fs = std::filesystem;

// The password goes in a ";pwd=" connect string, so this opens the file only while it still
// carries the shipped password.
std::shared_ptr<jet::Database> OpenOldMain(const std::string& folder) {
    return jet::DBEngine::Instance().OpenDatabase(folder + "/" + InstallationGenerator::kOldMainDb, false, false,
                                                  std::string(";pwd=") + build_settings::kPasswordV6);
}

// Each call opens the database, runs one statement and closes it again; dbFailOnError makes a
// failing statement raise an error instead of passing silently.
void Execute(const std::string& folder, const std::string& statement) {
    auto db = OpenOldMain(folder);
    db->Execute(statement, jet::dbFailOnError);
    db->Close();
}

// Replaces the content of an existing file and keeps its last-write time, as a damaged file that
// nobody opened since shows it.
void Rewrite(const std::string& path, std::string_view bytes) {
    // The time is read before the write because replacing the content updates it.
    const std::int64_t time = fsys::LastWriteTime(path);
    fsys::ReplaceFile(path, bytes);
    fsys::SetLastWriteTime(path, time);
}

void WriteOddNames(const std::string& folder) {
    for (const auto& relative : BrokenInstallation::OddFiles()) {
        // u8path takes the relative name as UTF-8, which the name with Japanese characters needs
        // wherever the narrow encoding differs.
        const fs::path path = fs::path(folder) / fs::u8path(relative);
        fs::create_directories(path.parent_path());
        // Names ending in .ini get a minimal one-section INI body; every other name gets the bytes
        // TinyFiles::Jpeg returns for it.
        fsys::ReplaceFile(path.string(), path.extension() == ".ini" ? "[Items]\r\nA=1\r\n" : TinyFiles::Jpeg(relative));
    }
}

}  // namespace

// A function-local static keeps a single list. Parse and Name both search it linearly across its
// fifteen entries.
const std::vector<std::pair<BrokenInstallation::Fault, std::string_view>>& BrokenInstallation::Names() {
    static const std::vector<std::pair<Fault, std::string_view>> names = {
        {Fault::TruncatedDatabase, "truncated-database"},
        {Fault::GarbageDatabase, "garbage-database"},
        {Fault::WrongPassword, "wrong-password"},
        {Fault::MissingTable, "missing-table"},
        {Fault::MissingField, "missing-field"},
        {Fault::BadSettingsFile, "bad-settings-file"},
        {Fault::EmptyFile, "empty-file"},
        {Fault::UnreadableFile, "unreadable-file"},
        {Fault::LinkLoop, "link-loop"},
        {Fault::OddNames, "odd-names"},
        {Fault::PipeForFile, "pipe-for-file"},
        {Fault::LeftOut, "left-out"},
        {Fault::MarkedSettingsFile, "marked-settings-file"},
        {Fault::FolderForFile, "folder-for-file"},
        {Fault::FreedPageInUse, "freed-page-in-use"},
    };
    return names;
}

// Matches the exact spelling. An unknown name gives nullopt rather than an exception, so the
// caller decides how to report it.
std::optional<BrokenInstallation::Fault> BrokenInstallation::Parse(std::string_view name) {
    for (const auto& [fault, known] : Names())
        if (known == name) return fault;
    return std::nullopt;
}

std::string_view BrokenInstallation::Name(Fault fault) {
    for (const auto& [known, name] : Names())
        if (known == fault) return name;
    // Reached only for a Fault value that has no entry in Names.
    throw std::invalid_argument("unknown fault");
}

const std::vector<std::string>& BrokenInstallation::OddFiles() {
    static const std::vector<std::string> files = {
        "b_jpeg/photos/it's \"new\".jpg",
        "b_jpeg/photos/..jpg",
        "b_jpeg/photos/a..b.jpg",
        "b_jpeg/100%/50% off %s%n.jpg",
        "b_jpeg/..x../%2e%2e%2f.jpg",
        "b_html/'; DROP TABLE 画像マスタ; --.jpg",
        "b_system/find/it's.ini",
        "b_system/%APPDATA%/b_sysenv.ini",
        "b_system/user..2/b_syscfg.ini",
    };
    return files;
}

void BrokenInstallation::Break(const std::string& folder, Fault fault) {
    const std::string mainDb = folder + "/" + InstallationGenerator::kOldMainDb;
    switch (fault) {
    case Fault::TruncatedDatabase:
        // Keeps the first half of the bytes, rounded down: a file of 1,000,001 bytes keeps
        // 500,000.
        Rewrite(mainDb, fsys::ReadFile(mainDb).substr(0, fsys::FileSize(mainDb) / 2));
        break;
    case Fault::GarbageDatabase: {
        const std::string path = folder + "/" + InstallationGenerator::kOldMailDb;
        // The generator is constructed from the file's size, and the replacement bytes have
        // exactly the original length, so the damage does not show in the size.
        SampleRandom random(fsys::FileSize(path));
        std::string bytes(fsys::FileSize(path), '\0');
        for (char& b : bytes) b = static_cast<char>(random.Next());
        Rewrite(path, bytes);
        break;
    }
    case Fault::WrongPassword: {
        auto db = OpenOldMain(folder);
        // After this, OpenOldMain can no longer open the file, so no other database fault can
        // follow this one in the same folder.
        db->NewPassword(build_settings::kPasswordV6, "not the shipped password");
        db->Close();
        break;
    }
    case Fault::MissingTable: Execute(folder, "DROP TABLE 駅名マスタ"); break;
    case Fault::MissingField: Execute(folder, "ALTER TABLE 共通定義マスタ DROP COLUMN 棟番号"); break;
    case Fault::BadSettingsFile: {
        const std::string path = folder + "/" + kBadSettingsFile;
        std::string text = fsys::ReadFile(path);
        const auto section = text.find("[Mailer]\r\n");
        if (section == std::string::npos) throw std::runtime_error("no [Mailer] section in " + path);
        // A lead byte without its trail, bytes CP932 never uses, and a memo pasted 100 kB long.
        std::string memo;
        while (memo.size() < 100 * 1024) memo += text::ToCp932("物件メモ：駅徒歩5分、南向き。");
        // 10 is the length of the section header with its CR LF, so the two new lines sit directly
        // under the header. Whole phrases are appended until the memo reaches 100 kB, so it ends a
        // little past that.
        text.insert(section + 10, "Signature=\x82\r\x81 \xFD\xFE\xFF\xA0\x80\r\nMemo=" + memo + "\r\n");
        Rewrite(path, text);
        break;
    }
    case Fault::EmptyFile: Rewrite(folder + "/" + kEmptyFile, ""); break;
    // Mode 0 clears every permission bit, so only a process that ignores file permissions can
    // still open the picture.
    case Fault::UnreadableFile: ::chmod((folder + "/" + kUnreadableFile).c_str(), 0); break;
    case Fault::LinkLoop:
        // back points from photos up to b_jpeg. loop-a and loop-b point at each other, so
        // resolving either never ends. here points at b_html itself. The symlink calls throw if
        // the link path already exists.
        fs::create_directory_symlink("..", folder + "/b_jpeg/photos/back");
        fs::create_symlink("loop-b", folder + "/b_jpeg/loop-a");
        fs::create_symlink("loop-a", folder + "/b_jpeg/loop-b");
        fs::create_directory_symlink(".", folder + "/b_html/here");
        break;
    case Fault::OddNames: WriteOddNames(folder); break;
    case Fault::PipeForFile: {
        const std::string pipe = folder + "/" + kPipeFile;
        // mkfifo fails on an existing path, so the generated settings file is removed first.
        // remove does nothing when the path is absent.
        fs::remove(pipe);
        if (::mkfifo(pipe.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + pipe);
        break;
    }
    case Fault::LeftOut: {
        // The pipe comes from the PipeForFile case. The settings file made unreadable below is the
        // same path that EmptyFile and MarkedSettingsFile rewrite.
        Break(folder, Fault::PipeForFile);
        ::chmod((folder + "/" + kEmptyFile).c_str(), 0);
        // This is the same path LinkLoop creates, and creating it a second time throws, so LeftOut
        // and LinkLoop cannot both be applied to one folder.
        fs::create_directory_symlink("..", folder + "/" + kLeftOutLink);
        std::string deep = folder + "/" + kDeepFolder;
        // With kDeepFolders at 70 this builds b_html/d1/d2/…/d70, and create_directories makes
        // every level in one call.
        for (int i = 1; i <= kDeepFolders; ++i) deep += "/d" + std::to_string(i);
        fs::create_directories(deep);
        // The temporary stream writes the page and closes by the end of the statement.
        std::ofstream(deep + "/deep.htm", std::ios::binary) << "<html></html>";
        break;
    }
    case Fault::MarkedSettingsFile: {
        const std::string path = folder + "/" + kMarkedSettingsFile;
        // Decodes the CP932 bytes and re-encodes the text as UTF-8; the true argument selects the
        // byte-order mark the fault is named for.
        Rewrite(path, text::EncodeUtf8File(text::FromCp932(fsys::ReadFile(path)), true));
        break;
    }
    case Fault::FolderForFile: {
        const std::string path = folder + "/" + kFolderForFile;
        // The file has to go before a directory of the same name can take its place.
        fs::remove(path);
        fs::create_directory(path);
        break;
    }
    case Fault::FreedPageInUse: FreePageInUse(mainDb, "駅名マスタ"); break;
    }
}

void BrokenInstallation::FreePageInUse(const std::string& database, std::string_view table) {
    std::uint32_t root = 0, pageSize = 0, pages = 0;
    {
        sqlite3* db = nullptr;
        sqlite3_stmt* st = nullptr;
        // One read-only query returns the table's root page, the page size and the page count. If
        // any step fails, all three stay 0.
        if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db,
                               "SELECT rootpage, (SELECT page_size FROM pragma_page_size), "
                               "(SELECT page_count FROM pragma_page_count) FROM sqlite_schema WHERE name = ?",
                               -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(st, 1, table.data(), static_cast<int>(table.size()), SQLITE_STATIC) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            root = static_cast<std::uint32_t>(sqlite3_column_int64(st, 0));
            pageSize = static_cast<std::uint32_t>(sqlite3_column_int64(st, 1));
            pages = static_cast<std::uint32_t>(sqlite3_column_int64(st, 2));
        }
        // sqlite3_finalize and sqlite3_close both accept a null handle, so this cleanup runs
        // whichever step failed.
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // A root of 0 covers both a missing table and a failed open or query; a table's root page is
    // never page 1.
    if (root == 0) throw std::runtime_error("no table " + std::string(table) + " in " + database);
    // SQLite stores header fields and free-list entries as 4-byte big-endian integers.
    const auto bigEndian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                           static_cast<char>(value)};
    };
    const std::int64_t time = fsys::LastWriteTime(database);
    {
        std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
        // 40 bytes reach the header fields at offsets 28, 32 and 36 that the edit reads and
        // rewrites.
        unsigned char header[40] = {};
        file.read(reinterpret_cast<char*>(header), sizeof header);
        const auto field = [&](int at) {
            return std::uint32_t{header[at]} << 24 | std::uint32_t{header[at + 1]} << 16 |
                   std::uint32_t{header[at + 2]} << 8 | header[at + 3];
        };
        // The new trunk leads to the list's former first trunk and holds the one leaf.
        const std::uint32_t trunk = pages + 1;
        // A trunk page holds the next trunk's number, the count of leaf numbers, then the leaves.
        // Here that is the old first trunk from offset 32, a count of 1, and the table's root
        // page.
        std::string page = bigEndian(field(32)) + bigEndian(1) + bigEndian(root);
        page.resize(pageSize, '\0');
        // Pages are numbered from 1, so the page written at byte pages × pageSize becomes page
        // pages + 1. With 10 pages of 4096 bytes it goes at byte 40960 as page 11.
        file.seekp(std::streamoff(pages) * pageSize);
        file.write(page.data(), std::streamsize(page.size()));
        // The pages in the file, the first trunk, the pages the list holds.
        file.seekp(28);
        // The three fields are written back to back from offset 28. The free-page count grows by
        // 2: one for the new trunk and one for the leaf it lists.
        file << bigEndian(trunk) << bigEndian(trunk) << bigEndian(field(36) + 2);
        if (!file) throw std::runtime_error("cannot write " + database);
    }
    // Restores the time read before the edit, as Rewrite does for whole-file replacements.
    fsys::SetLastWriteTime(database, time);
}

}  // namespace installgen
