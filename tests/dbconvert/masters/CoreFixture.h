#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RunLog.h"
#include "common/RecordingPanel.h"
#include "common/TempFolder.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "framework/IProgressPanel.h"
#include "framework/cProcessProgress.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/vb/Strings.h"
#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"

using testutil::RecordingPanel;

// The core's protected shapes, opened to the tests that drive them directly.
class OpenCore : public cB13DbConvertCore {
public:
    using cB13DbConvertCore::CopyFieldByField;
    using cB13DbConvertCore::CopyGeneric;
    using cB13DbConvertCore::Convert;
    using cB13DbConvertCore::FieldByField;
    using cB13DbConvertCore::ForEachFamilyMember;
    using cB13DbConvertCore::MissingMember;
    using cB13DbConvertCore::Route;
};

// Four small handmade databases (old and new main, old and new mail), a core wired to them with
// edition 2, a progress object with recording panels, the run log in a temporary file at DEBUG
// level and an empty result report.
class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& engine = jet::DBEngine::Instance();
        oldDb = engine.CreateDatabase(folder / "old.mdb");
        newDb = engine.CreateDatabase(folder / "new.mdb");
        oldMail = engine.CreateDatabase(folder / "oldmail.mdb");
        newMail = engine.CreateDatabase(folder / "newmail.mdb");
        progress = std::make_shared<cProcessProgress>();
        progress->SecondaryMessage(&message);
        progress->SecondaryDescription(&description);
        progress->SecondaryProgress(&bar);
        core.OldDatabase(oldDb.get());
        core.NewDatabase(newDb.get());
        core.OldMailDatabase(oldMail.get());
        core.NewMailDatabase(newMail.get());
        core.ProcessProgress(progress);
        core.ConvertEdition(2);
        auto& log = cLogger2::Instance();
        log.OutputPath(folder / "run.log");
        log.AllowOutput(true);
        log.OutputLevel(0);
        cFastAddStringEx::Report().Clear();
    }
    void TearDown() override {
        cLogger2::Instance().AllowOutput(false);
        cFastAddStringEx::Report().Clear();
        for (auto* db : {&oldDb, &newDb, &oldMail, &newMail}) (*db)->Close();
    }

    // Runs each statement on the database.
    static void Run(jet::Database& db, const std::vector<std::string>& statements) {
        for (const auto& sql : statements) db.Execute(sql);
    }
    // The same statements on the old and the new main database.
    void Both(const std::vector<std::string>& statements) {
        Run(*oldDb, statements);
        Run(*newDb, statements);
    }
    // The rows of a query, each as its fields' texts joined by "|".
    static std::vector<std::string> Rows(jet::Database& db, const std::string& query) {
        std::vector<std::string> rows;
        auto rs = db.OpenRecordset(query);
        while (!rs->Eof()) {
            std::string row;
            for (int i = 0; i < rs->Fields().Count(); ++i) row += (i ? "|" : "") + rs->Fields(i).Value().text();
            rows.push_back(row);
            rs->MoveNext();
        }
        rs->Close();
        return rows;
    }
    std::string Log() const { return testutil::TempFolder::read(folder / "run.log"); }
    std::vector<std::string> LogLines() const { return RunLogLines(folder / "run.log"); }
    bool Logged(const std::string& line) const { return RunLogHas(folder / "run.log", line); }
    static std::string Report() { return cFastAddStringEx::Report().Text(); }

    testutil::TempFolder folder;
    std::shared_ptr<jet::Database> oldDb, newDb, oldMail, newMail;
    RecordingPanel message, description, bar;
    std::shared_ptr<cProcessProgress> progress;
    OpenCore core;
};
