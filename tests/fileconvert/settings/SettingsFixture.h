#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "common/GeneratedInstallation.h"
#include "fileconvert/folders/CoreFixture.h"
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
