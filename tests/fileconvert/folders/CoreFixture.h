#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/RecordingPanel.h"
#include "common/RunLogCapture.h"
#include "common/TempFolder.h"
#include "dbconvert/masters/RunLog.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "framework/cProcessProgress.h"
#include "framework/cProcessedFiles.h"
#include "platform/fs/FileSystem.h"
#include "support/cFastAddStringEx.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cSubItems.h"

// The core's frame, opened to the tests that drive it directly.
class OpenFileCore : public cB13FileConvertCore {
public:
    using cB13FileConvertCore::BeginSecondary;
    using cB13FileConvertCore::FileOutcome;
    using cB13FileConvertCore::ReportFile;
    using cB13FileConvertCore::RunStep;
    using cB13FileConvertCore::StepEnd;
};

// An old installation folder and a program folder in a temporary folder, a core of edition 2
// wired to them with fresh processed-file lists, a progress object with recording panels, the run
// log at DEBUG level and an empty result report. Files are written with Put and scanned into the
// inventory with Scan.
class FileCoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        oldRoot = dir / "Old/B6";
        newRoot = dir / "new";
        std::filesystem::create_directories(oldRoot);
        std::filesystem::create_directories(newRoot);
        progress = std::make_shared<cProcessProgress>();
        progress->SecondaryMessage(&message);
        progress->SecondaryDescription(&description);
        progress->SecondaryProgress(&bar);
        core.ProgramFolder(newRoot);
        core.OldApplicationPath(oldRoot);
        core.ProcessedOldFiles(oldList);
        core.ProcessedNewFiles(newList);
        core.ProcessProgress(progress);
        core.ConvertEdition(2);
        logCapture = std::make_unique<testutil::RunLogCapture>(dir / "run.log");
    }

    // Writes a file below the temporary folder with a last-write time (seconds since 1970).
    std::string Put(const std::string& relative, const std::string& content, std::int64_t time = 1400000000) {
        const std::string path = dir.write(relative, content);
        fsys::SetLastWriteTime(path, time);
        return path;
    }
    void Scan() {
        std::shared_ptr<cGroupItems> tree;
        ASSERT_TRUE(cFileUtilities().ScanFolder(oldRoot, tree, ""));
        core.OldApplicationFiles(tree);
    }
    std::vector<std::string> LogLines() const { return RunLogLines(dir / "run.log"); }
    bool Logged(const std::string& line) const { return RunLogHas(dir / "run.log", line); }
    // "path=action" per entry of a list, paths below the temporary folder.
    std::vector<std::string> Listed(const cProcessedFiles& list) const {
        std::vector<std::string> out;
        for (const auto& group : list.Items())
            for (const auto& file : *group->cSubItems())
                out.push_back(file->Name().substr(dir.path().size() + 1) + "=" + std::to_string(file->Action()));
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
    OpenFileCore core;
};
