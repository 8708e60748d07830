#pragma once
// A whole conversion of a generated installation through the wizard's window, walked as a user
// walks it, and what the tests that hold its outcome against the old installation read back.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "InstallationGenerator.h"
#include "WizardRig.h"
#include "common/ReportBreakdown.h"
#include "common/WindowInput.h"
#include "framework/BuildSettings.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "ui/WizardWalkthrough.h"
#include "ui/fConvertWizardEx.h"

namespace testutil {

inline std::shared_ptr<jet::Database> Open(const std::string& path) {
    const auto generation = path.find("B7Vn") != std::string::npos ? BuildSettings::DbGeneration::Vornel7
                                                                   : BuildSettings::DbGeneration::Vornel6;
    return jet::DBEngine::Instance().OpenDatabase(path, false, true, ";pwd=" + BuildSettings::DatabasePassword(generation));
}

inline std::vector<std::string> Rows(jet::Database& db, const std::string& query) {
    std::vector<std::string> rows;
    auto rs = db.OpenRecordset(query);
    for (; !rs->Eof(); rs->MoveNext()) {
        std::string row;
        for (int i = 0; i < rs->Fields().Count(); ++i) row += (i ? "|" : "") + rs->Fields(i).Value().text();
        rows.push_back(row);
    }
    rs->Close();
    return rows;
}

inline long Count(jet::Database& db, const std::string& table) {
    return std::stol(Rows(db, "SELECT COUNT(*) FROM [" + table + "]").at(0));
}

class WholeConversion : public ::testing::Test {
protected:
    void SetUp() override { rig.UseGeneratedInstallation(); }

    // One whole conversion in a fresh window that must reach its result page; answers the
    // wizard's result.
    std::int32_t Convert(bool forceOverwrite, const std::string& screens = {}) {
        const auto type = Walk(forceOverwrite, screens);
        EXPECT_TRUE(reachedResult) << ::testing::PrintToString(walked);
        return type;
    }

    // Walks a whole conversion in a fresh window as far as it goes. On the result page it reads
    // the report and the processed-file list and closes the window; answers the wizard's result,
    // or -1 where the walk stopped on an earlier page (the boxes shown say why: Texts(rig.ui)).
    std::int32_t Walk(bool forceOverwrite, const std::string& screens = {}) {
        fConvertWizardEx window(rig.Environment());
        window.show();
        rig.ui.QueueFolder(typedOldFolder.empty() ? rig.Old() : typedOldFolder);
        WizardWalkthrough driver({"admin", "admin6", forceOverwrite, screens, [this](const std::string& line) {
                                      walked.push_back(line);
                                  }});
        reachedResult = driver.Run(window);
        if (!reachedResult) return -1;
        result = window.ResultBox()->toPlainText().toStdString();
        folderPageCount = window.Wizard().State().filesCount;
        // The processed-file list, as the result page's button writes and opens it.
        rig.opened.clear();
        Click(window.OutLogButton());
        processed = rig.opened.size() == 1 ? testutil::TempFolder::read(rig.opened[0]) : std::string();
        const auto type = window.Wizard().ResultType();
        rig.ui.QueueAnswer(ui::Answer::Ok);
        Click(window.CancelButton());
        return type;
    }

    // The new installation's databases can be put back as they were before the run: the backup
    // holds them, where the run got as far as making one; else they are untouched. Answers how
    // many backed-up databases were held.
    int ExpectRestorable() const;

    std::string OldFile(const char* relative) const { return rig.Old() + "/" + relative; }
    std::string NewFile(const char* relative) const { return rig.Program() + "/" + relative; }

    // The files the processed-file list names, each checked to lie in the new installation.
    int ListedFiles() const {
        std::istringstream lines(processed);
        int listed = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.find(" ﾊﾞｲﾄ ) ") == std::string::npos) continue;
            ++listed;
            EXPECT_TRUE(line.starts_with(rig.Program() + "/")) << line;
        }
        return listed;
    }

    // The report's breakdown of the old folder's files, checked as ReportBreakdown checks it; on
    // the way, the files held are those the folder page counted and every file of the old folder.
    std::vector<long> Breakdown() const {
        const auto kinds = ReportBreakdown(result);
        EXPECT_EQ(kinds[0], NumberIn(folderPageCount)) << result;
        long onDisk = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(rig.Old()))
            onDisk += e.is_regular_file() && !e.is_symlink();
        EXPECT_EQ(kinds[0], onDisk) << result;
        return kinds;
    }

    testutil::WizardRig rig;
    std::string folderPageCount;  // the folder page's file count, as the walk left it
    std::string typedOldFolder;  // the old folder as the folder dialog gives it; empty: rig.Old()
    std::vector<std::string> walked;
    std::string result;
    std::string processed;
    bool reachedResult = false;
};


// The rows of every table the databases hold, by table.
inline std::map<std::string, long> TableCounts(const std::string& path) {
    auto db = Open(path);
    std::map<std::string, long> counts;
    for (const auto& name : Rows(*db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))
        counts[name] = Count(*db, name);
    db->Close();
    return counts;
}

// Every file below a folder by its path relative to it.
inline std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.is_regular_file()) files.insert(std::filesystem::relative(e.path(), folder).string());
    return files;
}

// The settings files below a folder (".ini" and the CSV output ".set" files) by their path relative
// to it, with their bytes.
inline std::map<std::string, std::string> SettingsFilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& file : FilesBelow(folder)) {
        std::string lower = file;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto set = lower.rfind(".set");
        const bool isSet = set != std::string::npos && lower.find_first_not_of("0123456789", set + 4) == std::string::npos;
        if (lower.ends_with(".ini") || isSet) files[file] = testutil::TempFolder::read(folder + "/" + file);
    }
    return files;
}

// Every row of every table of a database but the engine's catalogue, each table's rows sorted, by
// table. A time stamp of today, which a run writes when it touches a row, reads "(today)".
inline std::map<std::string, std::vector<std::string>> TableContents(const std::string& path) {
    char today[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%Y/%m/%d ", std::localtime(&now));
    auto db = Open(path);
    std::map<std::string, std::vector<std::string>> tables;
    for (const auto& name : Rows(*db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                      "AND name NOT LIKE 'MSys*'")) {
        std::vector<std::string> rows;
        auto rs = db->OpenRecordset("SELECT * FROM [" + name + "]");
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (int i = 0; i < rs->Fields().Count(); ++i) {
                const std::string value = rs->Fields(i).Value().text();
                row += (i ? "|" : "") + (value.starts_with(today) ? std::string("(today)") : value);
            }
            rows.push_back(row);
        }
        rs->Close();
        std::sort(rows.begin(), rows.end());
        tables[name] = std::move(rows);
    }
    db->Close();
    return tables;
}

// The first line where two texts differ, numbered from 1, with both versions; empty when equal.
inline std::string FirstDifference(const std::string& before, const std::string& after) {
    std::istringstream a(before), b(after);
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x)), moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB) return {};
        if (!moreA || !moreB || x != y) return "line " + std::to_string(line) + ": " + x + " | " + y;
    }
}

// Every "key=value" of a settings file by "[section]key", keys as they stand.
inline std::map<std::string, std::string> SettingsKeys(const std::string& path) {
    std::map<std::string, std::string> keys;
    std::istringstream in(testutil::TempFolder::read(path));
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) section = line;
        else if (const auto equals = line.find('='); equals != std::string::npos)
            keys[section + line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

inline int WholeConversion::ExpectRestorable() const {
    using installgen::InstallationGenerator;
    const std::string restore = rig.Program() + "/B_db/restore";
    const auto backups = std::filesystem::exists(restore) ? FilesBelow(restore) : std::set<std::string>{};
    int held = 0;
    for (const std::string database : {InstallationGenerator::kNewMainDb, InstallationGenerator::kNewMailDb}) {
        const std::string name = std::filesystem::path(database).filename().string();
        const auto backup = std::find_if(backups.begin(), backups.end(), [&](const std::string& f) {
            return f.starts_with("CNV_") && f.ends_with(name);
        });
        const std::string path = backup == backups.end() ? rig.Program() + "/" + database : restore + "/" + *backup;
        EXPECT_EQ(TableCounts(path), TableCounts(GeneratedInstallation() / ("new/" + database))) << path;
        held += backup != backups.end();
    }
    return held;
}

}  // namespace testutil
