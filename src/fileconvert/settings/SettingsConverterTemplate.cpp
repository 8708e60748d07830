// The frame every settings converter runs in, and the two ways it merges a section.
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"
#include "platform/fs/PathResolver.h"
#include "platform/fs/WriteFence.h"
#include "platform/regexp/RegExp.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cSkippedEntries.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

std::string cB13FileConvertCore::SettingsDestinationOf(const std::string& tag) const {
    return fsys::ResolveUnder(ProgramFolder(), tag, true);
}

std::shared_ptr<cFileSelection> cB13FileConvertCore::FindSettingsFiles(std::string_view member,
                                                                       const std::string& pattern) {
    const std::string where = cFileUtilities::EscapeRegex(OldApplicationPath()) + pattern;
    auto found = FindFiles(where);  // raises without an inventory
    regexp::RegExp& re = Regex();
    re.Pattern(where);
    for (const auto& folder : *Inventory()) {
        if (!re.Test(folder->Name())) continue;
        cSkippedEntries::Run().Add(cSkippedEntries::Kind::UnreadableFile, folder->Name());
        cLogger2::Instance().WarnOut(Tag(member) + " " + folder->Name() +
                                     " はファイルではなくフォルダのため、コンバートできませんでした。");
    }
    return found;
}

bool cB13FileConvertCore::ConvertSettings(const SettingsConverter& converter) {
    return RunStep(converter.member, [&] {
        BeginSecondary(converter.caption);
        const bool inPlace = static_cast<bool>(converter.givenFiles);
        auto found = inPlace ? converter.givenFiles() : FindSettingsFiles(converter.member, converter.pattern);
        if (!found) return StepEnd::NothingToDo();
        cLogger2& log = cLogger2::Instance();

        if (!converter.stockFile.empty()) {
            // Numbered files the new installation lacks start as its stock file.
            const std::string stock = fsys::ResolveUnder(ProgramFolder(), std::string(converter.stockFile));
            for (const auto& file : *found) {
                if (Aborted()) return StepEnd::Aborted();
                const std::string destination = SettingsDestinationOf(file->Tag());
                const auto converting = Converting(file->Name());
                // A link is the file the administrator put there, or one the skip test names; so is
                // a file that would land in the old installation through a linked folder.
                if (fsys::FileExists(destination) || fsys::IsLink(destination) || !fsys::FileExists(stock) ||
                    fsys::FencedBy(destination))
                    continue;
                fsys::CopyFile(stock, destination);
                log.DebugOut(StripPath(stock) + " を " + StripPath(destination) + " にコピーしました。");
            }
        }

        const std::int32_t total = found->Count();
        std::int32_t done = 0;
        for (const auto& file : *found) {
            if (Aborted()) return StepEnd::Aborted();
            const auto converting = Converting(file->Name(), inPlace);
            SettingsFile settings{file->Name(), inPlace ? file->Name() : SettingsDestinationOf(file->Tag()),
                                  std::make_shared<cGroupItems>()};
            const bool wanted = !converter.beforeFile || converter.beforeFile(settings);
            log.DebugOut(settings.source);
            log.DebugOut(settings.destination);
            // A file converted where it lies holds converted values: converting it again would
            // take them for old ones.
            const bool overwrite = Overwrite() && !inPlace;
            const bool skip = !wanted || (converter.byDate
                                              ? ShouldSkipCopy(settings.source, settings.destination, overwrite, false)
                                              : ShouldSkipIniConversion(settings.source, settings.destination, overwrite, true));
            ++done;
            if (skip) {
                ReportFile(total, done, settings.source, FileOutcome::Skipped);
                continue;
            }
            // Read as empty, the file would blank the new file's keys and be counted as converted;
            // left out, the new file keeps what it has and the result report names the old one.
            if (Unreadable(settings.source)) {
                cSkippedEntries::Run().Add(cSkippedEntries::Kind::UnreadableFile, settings.source);
                log.WarnOut(Tag(converter.member) + " ファイル " + settings.source + " を読み込めないため、コンバートできませんでした。");
                ReportFile(total, done, settings.source, FileOutcome::Skipped);
                continue;
            }
            log.DebugOut("Processing...");
            // The file is converted in a work copy beside it that replaces it in one step once
            // marked: a run stopped half-way leaves the file as it was, never half converted.
            const std::string target = settings.destination;
            // A write the file system refuses is told as one of the settings file.
            const auto writing = [&](const std::function<void()>& write) {
                try {
                    write();
                } catch (const vb::VbError& e) {
                    vb::Raise(e.Number(), Tag(converter.member), "設定ファイルに書き込めませんでした。" + e.Description());
                }
            };
            const std::string work = target + ".converting";
            try {
                if (!settings.convertedElsewhere) {
                    settings.destination = work;
                    // A file converted where it lies is the old file: it has no keys of its own to keep.
                    if (inPlace || !fsys::FileExists(target)) settings.newFileExisted = false;
                    writing([&] { fsys::CopyFile(settings.newFileExisted ? target : settings.source, work); });
                    Utilities().ForgetWriteFailures(work);
                }
                converter.convert(settings);
                // A file with a value that could not be written is not marked and stops the run.
                // The error tells why: a full disk, a failing device, no permission.
                if (!settings.convertedElsewhere && !Utilities().MarkConverted(work)) {
                    const auto failure = Utilities().WriteFailure(work);
                    vb::Raise(failure ? failure->Number() : fsys::err::PermissionDenied, Tag(converter.member),
                              "設定ファイルに書き込めませんでした。" + (failure ? failure->Description() : target));
                }
                if (!settings.convertedElsewhere) writing([&] { fsys::ReplaceFile(target, fsys::ReadFile(work)); });
            } catch (...) {
                // Whichever step refused the file, the new installation is left as it was before it.
                try {
                    if (fsys::FileExists(work)) fsys::DeleteFile(work);
                } catch (const vb::VbError&) {
                    // The refusal is what the user must learn of.
                }
                throw;
            }
            if (!settings.convertedElsewhere) fsys::DeleteFile(work);
            log.DebugOut("1個のファイルをコンバートしました");
            if (!settings.convertedElsewhere) RegisterProcessed(settings.source, target, 1);
            ReportFile(total, done, settings.source, FileOutcome::Converted);
        }
        return StepEnd::Done(done, converter.countName);
    });
}

void cB13FileConvertCore::MergeSections(SettingsFile& file, std::initializer_list<std::string_view> sections) {
    for (const std::string_view section : sections)
        Utilities().MergeIniSection(file.source, file.destination, *file.model, std::string(section));
}

void cB13FileConvertCore::MergeEdited(SettingsFile& file, std::string_view section,
                                      const std::function<void(cGroupItem&)>& rules) {
    cFileUtilities& u = Utilities();
    const std::string name(section);
    u.LoadSectionOverwrite(name, *file.model, u.ReadSection(file.source, name));
    rules(*u.GetOrAddSection(*file.model, name));
    if (file.newFileExisted) u.LoadSectionMissing(name, file.model.get(), u.ReadSection(file.destination, name));
    u.WriteSection(file.destination, name, u.SectionLines(name, *file.model));
}
