// What the write fence costs where the files written have second names. The old installation's
// data folder holds N files, each with a second name elsewhere in the old installation (as a tool
// that merges identical files leaves it), and stands fenced for the whole program as the wizard
// fences it. The file conversion core's engine copies that data folder over an older copy of it
// in the new installation twice: once where every new file has a second name too (a hard-link
// copy of the new installation made as a backup before the run, "cp -al N N.bak"), once where
// they have one. The cost per written file is taken at two sizes of the old installation, to
// show whether it grows with it.
//
// Usage: bench_linked_copy [--files N | --sizes N,M,...] [--rounds R] [--only two|one]
//        (--files 20000 when omitted: sizes N and 2N; the ratio is taken at the first size;
//        best of 3 rounds, the two copies taking turns). The trees are written below TMPDIR
//        (/tmp when unset). --only runs one of the copies, for counting its system calls with
//        "strace -f -c".

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CopyBenchTable.h"
#include "FolderCopyEngine.h"
#include "platform/fs/WriteFence.h"

namespace {

namespace stdfs = std::filesystem;

constexpr const char* kDataFolder = "Data";
// Files per folder of the data folder.
constexpr long kPerFolder = 500;
// The bytes of each file: small, so that what the fence adds to a file is not hidden by its copy.
constexpr std::size_t kFileBytes = 4096;

struct Options {
    std::vector<long> sizes{20000, 40000};
    int rounds = 3;
    bool two = true;
    bool one = true;
};

// The data folder's files of one size, each named once: "Data/000/p000000.jpg" and on.
std::vector<std::string> DataFiles(long files) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(files));
    char name[64];
    for (long i = 0; i < files; ++i) {
        std::snprintf(name, sizeof name, "%s/%03ld/p%06ld.jpg", kDataFolder, i / kPerFolder, i);
        names.emplace_back(name);
    }
    return names;
}

void WriteFiles(const stdfs::path& root, const std::vector<std::string>& names, char fill) {
    const std::string content(kFileBytes, fill);
    for (const std::string& name : names) {
        const stdfs::path file = root / name;
        stdfs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
}

// A second name for every file below `from`, at the same place below `to`, as "cp -al" makes it.
void LinkCopy(const stdfs::path& from, const stdfs::path& to) {
    for (const auto& entry : stdfs::recursive_directory_iterator(from)) {
        const stdfs::path at = to / stdfs::relative(entry.path(), from);
        if (entry.is_directory())
            stdfs::create_directories(at);
        else
            stdfs::create_hard_link(entry.path(), at);
    }
}

// The old installation: its data folder, each file with a second name in a merged copy of it.
void WriteOld(const stdfs::path& oldRoot, const std::vector<std::string>& names) {
    WriteFiles(oldRoot, names, 'o');
    LinkCopy(oldRoot / kDataFolder, oldRoot / "Merged" / kDataFolder);
}

// The new installation's data folder with the same names, older than the old one's so that each
// is copied over, and with a backup of it by hard links where `linked`.
void WriteNew(const stdfs::path& program, const std::vector<std::string>& names, bool linked) {
    WriteFiles(program, names, 'n');
    const auto older = stdfs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (const std::string& name : names) stdfs::last_write_time(program / name, older);
    if (linked) LinkCopy(program, program.string() + ".bak");
}

struct Cost {
    double seconds = 1e9;  // best of the rounds
    long copied = 0;
};

// One round of the copy into a new installation of its own, its time kept where it is the best.
// Each round's installation stays until the end: the system gives the number of a removed file
// to the next file made, and a fence that remembers files by number would take a new file for
// one it met before.
void CopyRound(const stdfs::path& oldRoot, const std::shared_ptr<cGroupItems>& inventory, const stdfs::path& program,
               const std::vector<std::string>& names, bool linked, Cost& cost) {
    WriteNew(program, names, linked);
    const auto start = std::chrono::steady_clock::now();
    cost.copied = bench::CopyWithEngine(oldRoot.string(), program.string(), inventory, kDataFolder);
    cost.seconds = std::min(cost.seconds, bench::SecondsSince(start));
    if (cost.copied != static_cast<long>(names.size()))
        throw std::runtime_error("the engine copied " + std::to_string(cost.copied) + " of " +
                                 std::to_string(names.size()) + " files" + (linked ? " of two names" : ""));
}

struct SizeResult {
    long files = 0;
    Cost two, one;
};

// The copies with an old installation of `files` files of two names, written in `sized`.
SizeResult MeasureSize(const stdfs::path& sized, long files, const Options& options) {
    const std::vector<std::string> names = DataFiles(files);
    const stdfs::path oldRoot = sized / "Old" / "B6";
    WriteOld(oldRoot, names);
    fsys::FenceForProgram(oldRoot.string(), "コンバート元");
    const auto inventory = bench::ScanOld(oldRoot.string());
    SizeResult result{files, {}, {}};
    try {
        for (int round = 0; round < options.rounds; ++round) {
            const stdfs::path folder = sized / ("round" + std::to_string(round));
            if (options.two) CopyRound(oldRoot, inventory, folder / "linked" / "N", names, true, result.two);
            if (options.one) CopyRound(oldRoot, inventory, folder / "single" / "N", names, false, result.one);
        }
    } catch (...) {
        fsys::FenceForProgram("", "");
        throw;
    }
    fsys::FenceForProgram("", "");
    return result;
}

std::vector<long> ParseSizes(const std::string& text) {
    std::vector<long> sizes;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');) sizes.push_back(std::atol(item.c_str()));
    return sizes;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--files") {
            const long files = std::atol(value.c_str());
            options.sizes = {files, 2 * files};
        } else if (arg == "--sizes") {
            options.sizes = ParseSizes(value);
        } else if (arg == "--rounds") {
            options.rounds = std::atoi(value.c_str());
        } else if (arg == "--only" && (value == "two" || value == "one")) {
            options.two = value == "two";
            options.one = value == "one";
        } else {
            return false;
        }
    }
    for (const long size : options.sizes)
        if (size < 1) return false;
    return !options.sizes.empty() && options.rounds >= 1;
}

double MicrosPerFile(const Cost& cost, long files) { return cost.seconds * 1e6 / static_cast<double>(files); }

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs("usage: bench_linked_copy [--files N | --sizes N,M,...] [--rounds R] [--only two|one]\n", stderr);
        return 2;
    }
    const stdfs::path work = stdfs::temp_directory_path() / ("vnbench-linked-" + std::to_string(::getpid()));
    const int rc = bench::ReportingErrors([&] {
        std::vector<SizeResult> results;
        for (const long files : options.sizes)
            results.push_back(MeasureSize(work / ("size" + std::to_string(results.size())), files, options));
        std::printf("old installation fenced for the program; its data folder copied over the new one's by the copy "
                    "engine, every file written (best of %d rounds, inventory scanned beforehand)\n",
                    options.rounds);
        for (const SizeResult& r : results) {
            std::printf("old tree of %ld files of two names (%ld names):", r.files, 2 * r.files);
            if (options.two)
                std::printf(" into files of two names %.3f s (%.1f us per file);", r.two.seconds, MicrosPerFile(r.two, r.files));
            if (options.one)
                std::printf(" into files of one name %.3f s (%.1f us per file);", r.one.seconds, MicrosPerFile(r.one, r.files));
            if (options.two && options.one)
                std::printf(" second names add %.1f us per file", MicrosPerFile(r.two, r.files) - MicrosPerFile(r.one, r.files));
            std::printf("\n");
        }
        const SizeResult& first = results.front();
        const SizeResult& last = results.back();
        if (options.two && results.size() > 1)
            std::printf("per written file of two names, old tree of %ld files against %ld: %.2fx (1.00: no growth)\n",
                        last.files, first.files, MicrosPerFile(last.two, last.files) / MicrosPerFile(first.two, first.files));
        std::printf("system calls per written file: strace -f -c this program with --sizes N --rounds 1 --only two, then "
                    "--only one; the difference of the totals over N, less the backup's two a file (link, unlinkat)\n");
        std::printf("peak memory: %ld KiB\n", bench::PeakKiB());
        if (options.two && options.one)
            std::printf("ratio: %.2f\n", first.two.seconds / first.one.seconds);
        else
            std::printf("ratio: n/a (one copy only)\n");
        return 0;
    });
    std::error_code ec;
    stdfs::remove_all(work, ec);
    return rc;
}
