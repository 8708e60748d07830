#include "FolderCopyEngine.h"

#include <cstdint>

#include "CopyBenchTable.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "framework/cProcessProgress.h"
#include "framework/cProcessedFiles.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItems.h"
#include "support/cSubItems.h"

namespace bench {
namespace {

// The loop of a folder copier over the files the pattern selects below the old installation.
class BenchCore : public cB13FileConvertCore {
public:
    long CopyAll(const std::string& folder) {
        long copied = 0;
        RunStep("DoBench", [&] {
            const std::string below = folder.empty() ? std::string() : cFileUtilities::EscapeRegex(folder + "/");
            auto found = FindFiles(cFileUtilities::EscapeRegex(OldApplicationPath()) + "/(" + below + ".*)$");
            const auto total = found ? found->Count() : 0;
            BeginSecondary("コピー中 → データフォルダ");
            std::int32_t done = 0;
            if (found)
                for (const auto& file : *found) {
                    if (Aborted()) return StepEnd::Aborted();
                    const std::string destination = DestinationOf(file->Tag());
                    const auto converting = Converting(file->Name());
                    FileOutcome outcome = FileOutcome::Skipped;
                    if (!ShouldSkipCopy(file->Name(), destination, Overwrite(), true) &&
                        CopyFileKeepStamp(file->Name(), destination, true)) {
                        outcome = FileOutcome::Copied;
                        ++copied;
                    }
                    ReportFile(total, ++done, file->Name(), outcome);
                }
            return StepEnd::Done(done);
        });
        return copied;
    }
};

}  // namespace

std::shared_ptr<cGroupItems> ScanOld(const std::string& oldRoot) {
    std::shared_ptr<cGroupItems> inventory;
    if (!cFileUtilities().ScanFolder(oldRoot, inventory, "")) vb::Raise(76, "bench", "scan failed");
    return inventory;
}

long CopyWithEngine(const std::string& oldRoot, const std::string& programFolder,
                    std::shared_ptr<cGroupItems> inventory, const std::string& folder) {
    QuietPanel message, description, bar;
    auto progress = std::make_shared<cProcessProgress>();
    progress->SecondaryMessage(&message);
    progress->SecondaryDescription(&description);
    progress->SecondaryProgress(&bar);
    BenchCore core;
    core.ConvertEdition(2);
    core.ProgramFolder(programFolder);
    core.OldApplicationPath(oldRoot);
    core.OldApplicationFiles(inventory ? std::move(inventory) : ScanOld(oldRoot));
    core.ProcessedOldFiles(std::make_shared<cProcessedFiles>());
    core.ProcessedNewFiles(std::make_shared<cProcessedFiles>());
    core.ProcessProgress(progress);
    return core.CopyAll(folder);
}

}  // namespace bench
