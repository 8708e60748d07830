// Edits one settings file of 100,000 lines a thousand times through the profile functions (half
// of them new keys, half changed values, spread over its sections) and compares the time with
// writing the same file a thousand times: an edit should cost about one write of the file.
//
// Usage: bench_profile_edit [edits]   (1000 when omitted)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fs/FileSystem.h"
#include "platform/profile/Profile.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int edits = argc > 1 ? std::atoi(argv[1]) : 1000;
    const auto folder = std::filesystem::temp_directory_path() / "vn-bench-profile";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "big.ini").string();
    const std::string copy = (folder / "copy.ini").string();
    std::string text;
    for (int s = 0; s < 1000; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 99; ++k) text += "Key" + std::to_string(k) + "=value " + std::to_string(s * 100 + k) + "\r\n";
    }
    fsys::ReplaceFile(file, text);

    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < edits; ++i) {
        const std::string section = "Section" + std::to_string(i * 7 % 1000);
        const std::string key = i % 2 ? "Key" + std::to_string(i % 99) : "New" + std::to_string(i);
        if (!profile::WriteString(file, section, key, "edited " + std::to_string(i))) return 1;
    }
    const double ours = secondsSince(start);

    const std::string bytes = fsys::ReadFile(file);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < edits; ++i) fsys::ReplaceFile(copy, bytes);
    const double reference = secondsSince(start);

    std::filesystem::remove_all(folder);
    std::printf("edits: %d of a file of %zu bytes\n", edits, bytes.size());
    std::printf("profile edits: %.3f s\n", ours);
    std::printf("plain writes of the file: %.3f s\n", reference);
    std::printf("ratio: %.2f\n", ours / reference);
    return 0;
}
