#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "InstallationGenerator.h"
#include "common/GeneratedInstallation.h"
#include "common/RecordingPanel.h"
#include "common/RunLogCapture.h"
#include "common/TempFolder.h"
#include "dbconvert/masters/RunLog.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "framework/cProcessProgress.h"
#include "framework/cProcessedFiles.h"
#include "platform/profile/Profile.h"
#include "support/cFastAddStringEx.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cSubItems.h"

// A generated old installation and new program folder (made once), copied fresh for each test
// into a temporary folder; a core of edition 2 wired to the copies with the inventory of the old
// installation, fresh processed-file lists, recording progress panels, the run log at DEBUG level
// and an empty result report.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(testutil::GeneratedInstallation("Old/B6").path(), dir.path(), std::filesystem::copy_options::recursive);
        oldRoot = dir / "Old/B6";
        newRoot = dir / "new";
        std::shared_ptr<cGroupItems> inventory;
        ASSERT_TRUE(cFileUtilities().ScanFolder(oldRoot, inventory, ""));
        progress = std::make_shared<cProcessProgress>();
        progress->SecondaryMessage(&message);
        progress->SecondaryDescription(&description);
        progress->SecondaryProgress(&bar);
        core.ProgramFolder(newRoot);
        core.OldApplicationPath(oldRoot);
        core.OldApplicationFiles(inventory);
        core.ProcessedOldFiles(oldList);
        core.ProcessedNewFiles(newList);
        core.ProcessProgress(progress);
        core.ApplicationName("＠tavik-vornel(売買版)");
        core.VersionMark("B7Vn");
        core.ConvertEdition(2);
        logCapture = std::make_unique<testutil::RunLogCapture>(dir / "run.log");
    }

    // A value of a file of the program folder; "<none>" when it is missing.
    std::string New(const std::string& relative, const std::string& section, const std::string& key) const {
        return profile::GetString(newRoot + "/" + relative, section, key, "<none>");
    }
    std::vector<std::string> NewSection(const std::string& relative, const std::string& section) const {
        return profile::GetSection(newRoot + "/" + relative, section);
    }
    bool Logged(const std::string& line) const { return RunLogHas(dir / "run.log", line); }
    // "path=action" per entry of the destination list, paths below the program folder.
    std::vector<std::string> Converted() const {
        std::vector<std::string> out;
        for (const auto& group : newList->Items())
            for (const auto& file : *group->cSubItems())
                out.push_back(file->Name().substr(newRoot.size() + 1) + "=" + std::to_string(file->Action()));
        return out;
    }

    testutil::TempFolder dir;
    std::unique_ptr<testutil::RunLogCapture> logCapture;
    std::string oldRoot;
    std::string newRoot;
    std::shared_ptr<cProcessedFiles> oldList = std::make_shared<cProcessedFiles>();
    std::shared_ptr<cProcessedFiles> newList = std::make_shared<cProcessedFiles>();
    testutil::RecordingPanel message, description, bar;
    std::shared_ptr<cProcessProgress> progress;
    cB13FileConvertCore core;
};

