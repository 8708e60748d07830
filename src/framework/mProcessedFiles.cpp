/*
 * Keeps the per-run lists of processed files and turns them into the result report's figures.
 * Record fills a list while the steps run, Sum and Reconcile read the lists afterwards, and
 * BreakdownLines and the count and size lines format what they found. Only entries with Action
 * above 0 count as processed. Loops over the lists or the inventory pump window events once per
 * file, so the window keeps answering.
 */
#include "framework/mProcessedFiles.h"

#include <algorithm>

#include "framework/cProcessedFiles.h"
#include "platform/fs/FileSystem.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

namespace mProcessedFiles {

namespace {
// Thousands separators: 1234567 gives "1,234,567", and 0 gives "0".
std::string Count(std::int64_t count) { return vb::Format(static_cast<double>(count), "###,##0"); }

std::string Bytes(std::int64_t bytes) {
    const double size = static_cast<double>(bytes);
    return vb::Format(size, "###,##0") + " byte ( " + FormatKBSize(size) + " )";
}

double SizeOf(const std::string& path) {
    try {
        // A file that cannot be measured is recorded with size 0 rather than not at all.
        return static_cast<double>(fsys::FileSize(path));
    } catch (const vb::VbError&) {
        return 0;
    }
}
}  // namespace

void Record(cProcessedFiles* list, const std::string& path, std::int32_t action) {
    // A null list records nothing.
    if (list && !list->Contains(path)) list->Add(path, action, SizeOf(path));
}

void ForEachProcessed(const cProcessedFiles& list, const std::function<void(const cProcessedFiles::File&)>& visit) {
    for (const auto& folder : list.Items())
        for (const auto& file : folder.cSubItems())
            if (file.Action() > 0) {
                // A large installation lists hundreds of thousands of files.
                ui::Current().PumpEvents();
                visit(file);
            }
}

void Totals::Add(const cProcessedFiles::File& file) {
    ++count;
    // The size is kept as a double Value; the cast drops any fraction.
    bytes += static_cast<std::int64_t>(file.Value().toDouble());
}

Totals Sum(const cProcessedFiles& list) {
    Totals totals;
    ForEachProcessed(list, [&](const cProcessedFiles::File& file) { totals.Add(file); });
    return totals;
}

std::string CountLine(std::int64_t count) { return Count(count) + " 個のファイルを処理しました。"; }

std::string SizeLine(std::int64_t bytes) { return "処理したファイル容量は " + Bytes(bytes) + " です。"; }

Breakdown Reconcile(const cGroupItems& inventory, const cProcessedFiles& oldFiles, const cProcessedFiles& newFiles,
                    const std::vector<std::string>& oldDatabases, const std::vector<std::string>& newDatabases) {
    Breakdown breakdown;
    for (const auto& group : inventory)
        for (const auto& item : *group->cSubItems()) {
            ui::Current().PumpEvents();
            ++breakdown.held;
            // The Currency's scaled integer divided by its scale gives the whole units, with any
            // fraction dropped.
            breakdown.heldBytes += item->Value().toCurrency().scaled / vb::Currency::Scale;
            const std::string& path = item->Name();
            // The first matching test decides, and a recorded database path counts as a database
            // whatever its Action, so the five kinds never overlap. For example, an entry with
            // Action -1 that is in oldDatabases adds to databases, not notCopied.
            const auto action = oldFiles.ActionOf(path);
            if (!action) ++breakdown.notTaken;
            else if (std::find(oldDatabases.begin(), oldDatabases.end(), path) != oldDatabases.end()) ++breakdown.databases;
            else if (*action > 0) ++breakdown.converted;
            else if (*action < 0) ++breakdown.notCopied;
            else ++breakdown.left;
        }
    // The files written, counted where they are: an entry whose file is not there falls out of
    // both kinds, so that they no longer add up to the count line.
    ForEachProcessed(newFiles, [&](const cProcessedFiles::File& file) {
        const std::string path = file.Name();
        if (!fsys::FileExists(path)) {
            cLogger2::Instance().WarnOut("処理したファイルとして記録されていますが、コンバート先にありません：" + path);
            return;
        }
        // Only the new database paths count as database targets; every other listed file on disk
        // is a converted target.
        if (std::find(newDatabases.begin(), newDatabases.end(), path) != newDatabases.end()) ++breakdown.databaseTargets;
        else ++breakdown.convertedTargets;
    });
    return breakdown;
}

std::vector<std::string> BreakdownLines(const Breakdown& b) {
    // Short lines: the result page's box is narrow.
    std::vector<std::string> lines = {
        "コンバート元のファイル " + Count(b.held) + " 個（" + Count(b.heldBytes) +
            " byte）の内訳：",
        "　コピー・コンバート " + Count(b.converted) + " 個（処理したファイル " + Count(b.convertedTargets) + " 個）",
        "　データベース（テーブルごと）" + Count(b.databases) + " 個（処理したファイル " + Count(b.databaseTargets) +
            " 個）",
        "　処理不要（更新日付が新しいかコンバート済み）" + Count(b.left) + " 個",
        "　対象外（選んだ項目のどれにも含まれない）" + Count(b.notTaken) + " 個",
    };
    // The not-copied line appears only when there is at least one such file.
    if (b.notCopied > 0) lines.push_back("　コピーしなかった（理由は下に）" + Count(b.notCopied) + " 個");
    return lines;
}

}  // namespace mProcessedFiles
