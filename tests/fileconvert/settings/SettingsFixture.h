#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "build_settings.h"
#include "common/GeneratedInstallation.h"
#include "fileconvert/folders/CoreFixture.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/profile/Profile.h"

// The file core's fixture over a generated old installation and new program folder (made once),
// copied fresh for each test into its temporary folder, with the inventory of the old installation
// scanned and the names the settings converters write.
class SettingsFixture : public FileCoreFixture {
protected:
    void SetUp() override {
        std::filesystem::copy(testutil::GeneratedInstallation("Old/B6").path(), dir.path(),
                              std::filesystem::copy_options::recursive);
        FileCoreFixture::SetUp();
        Scan();
        core.ApplicationName("＠tavik-vornel(売買版)");
        core.VersionMark("B7Vn");
    }

    // A value of a file of the program folder; "<none>" when it is missing.
    std::string New(const std::string& relative, const std::string& section, const std::string& key) const {
        return profile::GetString(newRoot + "/" + relative, section, key, "<none>");
    }
    std::vector<std::string> NewSection(const std::string& relative, const std::string& section) const {
        return profile::GetSection(newRoot + "/" + relative, section);
    }
    // "path=action" per entry of the destination list, paths below the program folder.
    std::vector<std::string> Converted() const {
        std::vector<std::string> out;
        for (const auto& group : newList->Items())
            for (const auto& file : *group->cSubItems())
                out.push_back(file->Name().substr(newRoot.size() + 1) + "=" + std::to_string(file->Action()));
        return out;
    }
};

// The same with both main databases open in the core, as the converters that read the databases
// (the CSV output settings) need them; the old one read-only.
class SettingsWithDatabases : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        oldDb = jet::DBEngine::Instance().OpenDatabase(oldRoot + "/" + installgen::InstallationGenerator::kOldMainDb,
                                                       false, true, std::string(";pwd=") + build_settings::kPasswordV6);
        newDb = jet::DBEngine::Instance().OpenDatabase(newRoot + "/" + installgen::InstallationGenerator::kNewMainDb,
                                                       false, false, std::string(";pwd=") + build_settings::kPasswordV7);
        core.OldDatabase(oldDb.get());
        core.NewDatabase(newDb.get());
    }
    void TearDown() override {
        oldDb->Close();
        newDb->Close();
        SettingsFixture::TearDown();
    }

    std::shared_ptr<jet::Database> oldDb, newDb;
};
