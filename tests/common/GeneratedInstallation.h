#pragma once
#include <map>
#include <memory>
#include <string>

#include "InstallationGenerator.h"
#include "common/TempFolder.h"

namespace testutil {

// An old installation (in the folder oldName) and a new program folder ("new") of the smallest
// generated size, written once per test program and shared by its tests: a test that changes
// them works on a copy.
inline const TempFolder& GeneratedInstallation(const std::string& oldName = "old") {
    static std::map<std::string, std::unique_ptr<TempFolder>> made;
    std::unique_ptr<TempFolder>& folder = made[oldName];
    if (!folder) {
        folder = std::make_unique<TempFolder>();
        installgen::InstallationGenerator generator(1);
        generator.WriteOld(*folder / oldName);
        generator.WriteNew(*folder / "new");
    }
    return *folder;
}

}  // namespace testutil
