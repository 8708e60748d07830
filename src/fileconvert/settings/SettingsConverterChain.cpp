// The settings folder of the old installation, converted by its chain of settings converters in a
// fixed order, and the converters that copy a file as it is yet count it as converted.
#include <exception>
#include <functional>
#include <vector>

#include "fileconvert/folders/cB13FileConvertCore.h"
#include "platform/vb/VbError.h"
#include "support/cLogger2.h"
#include "support/cSubItems.h"
#include "support/mErrorBlock.h"

// Runs the settings converters in the fixed order of chain and returns false as soon as one of
// them does.
bool cB13FileConvertCore::DoSystem() {
    const std::string tag = Tag("DoSystem");
    // This is raised before the try below, so an edition of 0 reaches the caller without the
    // handler's error block or EndSecondary call.
    if (ConvertEdition() == 0) vb::Raise(vb::err::CantPerformOperation, tag);
    cLogger2::Instance().InfoOut(tag);
    // Each converter begins and ends its own progress level and tests the abort flag at a file.
    const std::vector<std::function<bool()>> chain = {
        [this] { return DoSysCfg(); },
        [this] { return DoSysDat(); },
        [this] { return DoSysHp(); },
        [this] { return DoSysInf(); },
        [this] { return DoSysCol(); },
        [this] { return DoSysEnv(); },
        [this] { return DoSysMail(); },
        [this] { return DoWinDat(); },
        [this] { return DoSysEgg(); },
        [this] { return DoSysExp(); },
        [this] { return DoSysStep(); },
        [this] { return DoSysWinPos(); },
        [this] { return DoSysGoPano("GoPanoConfig.xml", "GoPanoConfig.xml"); },
        [this] { return DoSysGoPano("GoPanoImgDir.txt", "GoPanoImgDir.txt"); },
        [this] { return DoSysMapple("MapConfig.xml", "MapConfig.xml"); },
        [this] { return DoSysMapple("MappleWindow.xml", "MappleWindow.xml"); },
        [this] { return DoDyn_srv(); },
        [this] { return DoTwitter(); },
        [this] { return DoSearchFormState("SearchFormState.xml", "SearchFormState.xml"); },
        [this] { return DoSearchCondition(0); },
        [this] { return DoSearchCondition(1); },
        [this] { return DoSearchCondition(2); },
        [this] { return DoCsvOutput(""); },
    };
    try {
        // Without the old b_system folder nothing is converted, and the step counts as a success.
        if (!FolderFound(R"(/b_system)")) return true;
        // The first converter that fails ends the chain; it has written its own error block.
        for (const auto& converter : chain)
            if (!converter()) return false;
    } catch (const vb::VbError& e) {
        vb::Err().Set(e);
        mErrorBlock::Write(tag, e);
        EndSecondary();
        return false;
    }
    EndSecondary();
    return true;
}

bool cB13FileConvertCore::DoSysWinPos() {
    return CopyConverted("DoSysWinPos", "コンバート中 → WinPos.xml", R"(/(b_system/)(.*?winpos\.xml)$)", {});
}

// The given name goes into the pattern as it is, so a file matches only when it lies directly in
// b_system.
bool cB13FileConvertCore::DoSysGoPano(const std::string& shownName, const std::string& fileName) {
    return CopyConverted("DoSysGoPano", "コンバート中 → " + shownName, "/(b_system/" + fileName + ")$",
                         "[cB13FileConvertCore.DoSysGoPano(" + shownName + ")");
}

bool cB13FileConvertCore::DoSysMapple(const std::string& shownName, const std::string& fileNameEnd) {
    // The .*? admits any name that ends with fileNameEnd, also in folders below b_system.
    return CopyConverted("DoSysMapple", "コンバート中 → " + shownName, "/(b_system/)(.*?" + fileNameEnd + ")$",
                         "[cB13FileConvertCore.DoSysMapple(" + shownName + ")");
}

bool cB13FileConvertCore::DoSearchFormState(const std::string& shownName, const std::string& fileNameEnd) {
    // This pattern has no b_system, so a matching file anywhere below the old installation folder
    // is copied.
    return CopyConverted("DoSearchFormState", "コンバート中 → " + shownName, "/(.*?" + fileNameEnd + ")$",
                         "[cB13FileConvertCore.DoSearchFormState(" + shownName + ")");
}

// Copies each found file unchanged with its time stamp and counts it as converted. No section is
// merged.
bool cB13FileConvertCore::CopyConverted(std::string_view member, const std::string& caption,
                                        const std::string& pattern, const std::string& entryLine) {
    return RunStep(
        member,
        [&] {
            BeginSecondary(caption);
            const auto found = FindSettingsFiles(member, pattern);
            if (!found) return StepEnd::NothingToDo();
            const std::int32_t total = found->Count();
            std::int32_t done = 0;
            for (const auto& file : *found) {
                if (Aborted()) return StepEnd::Aborted();
                const std::string& source = file->Name();
                const std::string destination = DestinationOf(file->Tag());
                // The guard is held until the end of the iteration, so it spans both the copy and
                // the report.
                const auto converting = Converting(source);
                // The count is raised before the skip test, so done includes skipped files: 3
                // files with 1 skipped end as Done(3).
                ++done;
                // A source gone before its copy was warned of: it stays out of the lists.
                if (ShouldSkipCopy(source, destination, Overwrite(), true) ||
                    !CopyFileKeepStamp(source, destination, true)) {
                    ReportFile(total, done, source, FileOutcome::Skipped);
                    continue;
                }
                cLogger2::Instance().DebugOut("1個のファイルをコンバートしました");
                ReportFile(total, done, source, FileOutcome::Converted);
            }
            // This is reached only when no abort was seen before any file.
            return StepEnd::Done(done);
        },
        {}, entryLine);
}
