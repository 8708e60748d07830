// Copies the data folders of a generated old installation into an empty program folder with the
// file conversion core's engine, as the folder copiers run it: the inventory scanned, the files
// selected by pattern, each decided by its time stamp, copied with its time stamp, recorded in the
// processed-file lists and shown on the progress object. The reference copies the same tree with
// "cp -a".
//
// Usage: bench_folder_copy [size]   (the generator's size, 40 when omitted: about 12,000 files,
// more than 1,000 of them in one folder)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "CopyBenchTable.h"
#include "FolderCopyEngine.h"
#include "InstallationGenerator.h"

namespace {

namespace stdfs = std::filesystem;

using bench::PeakKiB;
using bench::SecondsSince;

void CopyWithCp(const std::string& oldRoot, const std::string& target) {
    const std::string command = "cp -a '" + oldRoot + "/.' '" + target + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("cp -a failed");
}

}  // namespace

int main(int argc, char** argv) {
    const int size = argc > 1 ? std::atoi(argv[1]) : 40;
    if (size < 1) {
        std::fputs("usage: bench_folder_copy [size]\n", stderr);
        return 2;
    }
    const stdfs::path work = stdfs::temp_directory_path() / ("vnbench-folders-" + std::to_string(::getpid()));
    const int rc = bench::ReportingErrors([&] {
        const std::string oldRoot = (work / "Old" / "B6").string();
        installgen::InstallationGenerator(size).WriteOld(oldRoot);
        const long files = bench::FileCount(oldRoot);
        const long peakBefore = PeakKiB();
        double ours = 1e9, reference = 1e9;
        long copied = 0;
        for (int round = 0; round < 3; ++round) {
            const std::string mine = (work / ("engine" + std::to_string(round))).string();
            const std::string theirs = (work / ("cp" + std::to_string(round))).string();
            stdfs::create_directories(mine);
            stdfs::create_directories(theirs);
            auto t0 = std::chrono::steady_clock::now();
            CopyWithCp(oldRoot, theirs);
            reference = std::min(reference, SecondsSince(t0));
            t0 = std::chrono::steady_clock::now();
            copied = bench::CopyWithEngine(oldRoot, mine);
            ours = std::min(ours, SecondsSince(t0));
            stdfs::remove_all(mine);
            stdfs::remove_all(theirs);
        }
        stdfs::remove_all(work);
        std::printf("files: %ld (copied by the engine: %ld; Thumbs.db files stay behind)\n", files, copied);
        std::printf("copy engine, scan included (best of 3): %.3f s\n", ours);
        std::printf("cp -a (best of 3): %.3f s\n", reference);
        std::printf("peak memory: %ld KiB (before the copies: %ld KiB)\n", PeakKiB(), peakBefore);
        std::printf("ratio: %.2f\n", ours / reference);
        return 0;
    });
    std::error_code ec;
    stdfs::remove_all(work, ec);
    return rc;
}
