// The system-files, mail and log parts of a run on generated installations, driven by the
// orchestrator with the real file core and databases: the new tree against the old one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "DataFolders.h"
#include "InstallationGenerator.h"
#include "common/TempFolder.h"
#include "dbconvert/masters/RunLog.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "framework/BuildSettings.h"
#include "framework/FakeConversionServices.h"
#include "framework/cConverterCommon.h"
#include "framework/cDbCommon.h"
#include "framework/cProcessedFiles.h"
#include "platform/fs/FileSystem.h"
#include "platform/vb/Strings.h"
#include "support/cFastAddStringEx.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cSubItems.h"

namespace {

namespace fs = std::filesystem;
using installgen::InstallationGenerator;

class FolderRunServices : public IConverterServices {
public:
    explicit FolderRunServices(std::string programFolder) : programFolder_(std::move(programFolder)) {}
    std::unique_ptr<IDbConnections> CreateConnections() override { return std::make_unique<cDbCommon>(); }
    std::unique_ptr<ISeriesChecker> CreateSeriesChecker() override { return std::make_unique<FakeSeriesChecker>(script); }
    // The tables are other parts' work; the mail tables stand in.
    std::unique_ptr<IDbConvertCore> CreateDbConvertCore() override { return std::make_unique<FakeDbCore>(script); }
    std::unique_ptr<IFileConvertCore> CreateFileConvertCore() override {
        auto core = std::make_unique<cB13FileConvertCore>();
        core->ProgramFolder(programFolder_);
        return core;
    }
    ConversionScript script;

private:
    std::string programFolder_;
};

struct FileState {
    std::string bytes;
    std::int64_t time;
    int attributes;
    bool operator==(const FileState&) const = default;
};

// Every file below the folder by its path below it.
std::map<std::string, FileState> Tree(const std::string& folder) {
    std::map<std::string, FileState> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        tree[path.substr(folder.size() + 1)] = {fsys::ReadFile(path), fsys::LastWriteTime(path), fsys::GetAttributes(path)};
    }
    return tree;
}

}  // namespace

TEST(FolderPartsEndToEnd, TheNewTreeHoldsWhatTheCopiersTakeAndTheOldTreeIsUntouched) {
    testutil::TempFolder dir;
    const std::string oldRoot = dir / "B6";
    const std::string newRoot = dir / "B7";
    InstallationGenerator generator(1);
    generator.WriteOld(oldRoot);
    generator.WriteNew(newRoot);
    auto& log = cLogger2::Instance();
    log.OutputPath(dir / "run.log");
    log.AllowOutput(true);
    log.OutputLevel(0);
    cFastAddStringEx::Report().Clear();

    const auto oldBefore = Tree(oldRoot);
    std::shared_ptr<cGroupItems> inventory;
    ASSERT_TRUE(cFileUtilities().ScanFolder(oldRoot, inventory, ""));

    const auto password = [](bool newer) {
        return BuildSettings::DatabasePassword(newer ? BuildSettings::DbGeneration::Vornel7
                                                     : BuildSettings::DbGeneration::Vornel6);
    };
    auto services = std::make_shared<FolderRunServices>(newRoot);
    cConverterCommon conv(services);
    conv.ConverterName("cB7VnConverterEx");
    conv.ConvertEdition(2);
    conv.VersionMark("B7Vn");
    conv.OldApplicationPath(oldRoot);
    conv.OldApplicationFiles(inventory);
    conv.OldDatabasePath(oldRoot + "/" + InstallationGenerator::kOldMainDb);
    conv.OldMailDatabasePath(oldRoot + "/" + InstallationGenerator::kOldMailDb);
    conv.OldDatabasePassword(password(false));
    conv.NewDatabasePath(newRoot + "/" + InstallationGenerator::kNewMainDb);
    conv.NewMailDatabasePath(newRoot + "/" + InstallationGenerator::kNewMailDb);
    conv.NewDatabasePassword(password(true));
    conv.ConvertDatabasePath(newRoot + "/" + InstallationGenerator::kConvertDb);
    ASSERT_TRUE(conv.OpenDB()) << cFastAddStringEx::Report().Text();
    ASSERT_TRUE(conv.Backup()) << cFastAddStringEx::Report().Text();
    const auto newBefore = Tree(newRoot);
    const bool converted = conv.Convert("0111");
    conv.CloseDB();
    log.AllowOutput(false);
    ASSERT_TRUE(converted) << cFastAddStringEx::Report().Text();

    // Nothing of the old installation changed, its databases included.
    EXPECT_TRUE(Tree(oldRoot) == oldBefore);

    // Every file the run says it copied is there with its source's time stamp, at the same path
    // below the program folder (folders matched without regard to case); a copy that was not
    // changed after it (templates and style sheets are) keeps its bytes.
    const auto newAfter = Tree(newRoot);
    std::map<std::string, std::string> oldByFolded;
    for (const auto& [path, state] : oldBefore) oldByFolded[vb::LCase(path)] = path;
    std::set<std::string> copied;
    for (const auto& group : conv.ProcessedNewFiles()->Items())
        for (const auto& file : *group->cSubItems()) {
            if (file->Action() == 0) continue;
            ASSERT_TRUE(file->Name().starts_with(newRoot + "/")) << file->Name();
            const std::string target = file->Name().substr(newRoot.size() + 1);
            SCOPED_TRACE(target);
            ASSERT_TRUE(newAfter.count(target));
            copied.insert(target);
            const auto source = oldByFolded.find(vb::LCase(target));
            if (source == oldByFolded.end()) {
                // The new mail database itself, and the grid layout files made from the property
                // grid column files.
                const std::string folded = vb::LCase(target);
                EXPECT_TRUE(target.ends_with("MailDB.mdb") ||
                            (folded.starts_with("b_system/") && folded.find("b_sysgrid") != std::string::npos));
                continue;
            }
            // Flyer files are converted, not copied.
            if (target.ends_with(".adv")) continue;
            // The settings folder and the CSV output rules are converted after their copy: they
            // carry the version mark.
            const std::string extension = vb::LCase(fs::path(target).extension().string());
            if ((extension == ".ini" && vb::LCase(target).starts_with("b_system/")) || extension.starts_with(".set")) {
                EXPECT_NE(newAfter.at(target).bytes.find("Version_B7Vn=OK"), std::string::npos);
                continue;
            }
            EXPECT_EQ(newAfter.at(target).time, oldBefore.at(source->second).time);
            const bool rewritten = target.ends_with("content.css") || target.starts_with("b_temp/temptou") ||
                                   target.find("snsTemplate.xml") != std::string::npos ||
                                   target.find("TweetSettings.xml") != std::string::npos;
            if (!rewritten) {
                EXPECT_EQ(newAfter.at(target).bytes, oldBefore.at(source->second).bytes);
            }
        }
    EXPECT_GT(copied.size(), 60u);

    // Whole folders of the old installation arrive file by file, Thumbs.db excepted.
    for (const auto& [path, state] : oldBefore) {
        const bool wholeFolder = path.starts_with("b_agent/") || path.starts_with("b_mail/") ||
                                 path.starts_with("b_mail1/") || path.starts_with("b_reins/") ||
                                 path.starts_with("inquiry/") || path.starts_with("b_jpeg/") ||
                                 path.starts_with("b_temp/") || path.starts_with("dyn/") || path.starts_with("B_Plan/");
        if (!wholeFolder || fs::path(path).filename() == "Thumbs.db") continue;
        EXPECT_TRUE(newAfter.count(path) && newAfter.at(path).time == state.time) << path;
    }
    // A UTF-8 design template changes in its placeholders only.
    EXPECT_EQ(newAfter.at("b_temp/temptou/designtemplate_h_tj/index.html").bytes,
              "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<title>%Title%</title>\n%GoogleAnalytics%\n"
              "<p>𠮷野家の2階 🏠 ～ 〜 %Title%</p>\n");
    EXPECT_EQ(oldBefore.at("b_temp/temptou/designtemplate_h_tj/index.html").bytes,
              installgen::DataFolders::DesignTemplateUtf8);
    EXPECT_TRUE(newAfter.count("b_log/b_Ov-2013.log"));
    EXPECT_FALSE(newAfter.count("b_log/error.log"));

    // Every other file of the new tree was there before, or is the update marker of the pages.
    for (const auto& [path, state] : newAfter) {
        if (!copied.count(path) && path != "dyn/orig/update") {
            EXPECT_TRUE(newBefore.count(path)) << path;
        }
    }
    EXPECT_TRUE(RunLogHas(dir / "run.log", "【INFO】DoMail - count:15"));
}
