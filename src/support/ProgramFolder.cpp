#include "support/ProgramFolder.h"

#include <filesystem>
#include <system_error>

std::string ProgramFolder() {
    static const std::string folder = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::current_path().string() : exe.parent_path().string();
    }();
    return folder;
}
