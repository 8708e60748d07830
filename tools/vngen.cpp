// vngen: writes an old installation (version 6) and a new program folder (version 7) for tests,
// the demo and the benchmarks.
//   vngen --old DIR --new DIR [--size N] [--history-mb MB] [--older DIR] [--break FAULT]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "BrokenInstallation.h"
#include "InstallationGenerator.h"
#include "platform/vb/VbError.h"

namespace {

using installgen::BrokenInstallation;

int Usage() {
    std::fputs("usage: vngen --old DIR --new DIR [--size N] [--history-mb MB] [--older DIR] [--break FAULT]\n"
               "  --old    folder for the old installation (version 6)\n"
               "  --new    folder for the new program folder (version 7)\n"
               "  --size   scale of the old installation's rows and files (default 1)\n"
               "  --history-mb  grows the old main database's customer table to about MB megabytes\n"
               "           of service histories (default: short ones)\n"
               "  --older  folder for the databases of the older product generation\n"
               "  --break  writes the old installation broken in one way:",
               stderr);
    for (const auto& [fault, name] : BrokenInstallation::Names())
        std::fprintf(stderr, " %.*s", static_cast<int>(name.size()), name.data());
    std::fputs("\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string oldDir, newDir, olderDir;
    int size = 1, historyMegabytes = 0;
    std::string faultName;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (arg == "--old") oldDir = value;
        else if (arg == "--new") newDir = value;
        else if (arg == "--older") olderDir = value;
        else if (arg == "--size") size = std::atoi(value);
        else if (arg == "--break") faultName = value;
        else if (arg == "--history-mb") historyMegabytes = std::atoi(value);
        else return Usage();
    }
    if (oldDir.empty() && newDir.empty() && olderDir.empty()) return Usage();
    const auto fault = BrokenInstallation::Parse(faultName);
    if (size < 1 || historyMegabytes < 0 || (!faultName.empty() && (!fault || oldDir.empty()))) return Usage();
    try {
        const installgen::InstallationGenerator generator(size, historyMegabytes);
        if (!oldDir.empty()) {
            const auto summary = generator.WriteOld(oldDir);
            std::printf("old installation: %s (%d properties, %d customers)\n", oldDir.c_str(),
                        summary.properties, summary.customers);
            if (fault) {
                BrokenInstallation::Break(oldDir, *fault);
                std::printf("broken: %s\n", faultName.c_str());
            }
        }
        if (!newDir.empty()) {
            generator.WriteNew(newDir);
            std::printf("new program folder: %s\n", newDir.c_str());
        }
        if (!olderDir.empty()) {
            generator.WriteOlderGeneration(olderDir);
            std::printf("older generation databases: %s\n", olderDir.c_str());
        }
    } catch (const vb::VbError& e) {
        std::fprintf(stderr, "vngen: %ld %s\n", e.Number(), e.Description().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vngen: %s\n", e.what());
        return 1;
    }
    return 0;
}
