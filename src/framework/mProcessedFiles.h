#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/cProcessedFiles.h"

class cGroupItems;

// The processed-file lists of a run: one group per folder, one sub-item per file with its full
// path as name, its size as Value and Action 1 (copied or converted), 0 (left as it was) or, for a
// source only, -1 (not copied, for a reason the result report names).
namespace mProcessedFiles {

// Records a file once per list: a path already listed keeps its first Action and size. The size
// is the file's current size (0 when it cannot be read).
void Record(cProcessedFiles* list, const std::string& path, std::int32_t action);

// Visits the files whose Action is above 0, in list order.
void ForEachProcessed(const cProcessedFiles& list, const std::function<void(const cProcessedFiles::File&)>& visit);

struct Totals {
    std::int64_t count = 0;
    std::int64_t bytes = 0;
    void Add(const cProcessedFiles::File& file);
};
// The files whose Action is above 0, and their total size.
Totals Sum(const cProcessedFiles& list);

// "<n> 個のファイルを処理しました。", the count with thousands separators.
std::string CountLine(std::int64_t count);
// "処理したファイル容量は <n> byte ( <size> ) です。"
std::string SizeLine(std::int64_t bytes);

// What became of the files of the old folder's inventory, by kind, and the processed files
// written for the first two kinds. Every file of the inventory is of exactly one kind, so the
// kinds add up to the files held. The files written are the entries of the new list that are on
// disk: they add up to the count of Sum only when every file listed as processed was written.
struct Breakdown {
    std::int64_t held = 0;
    std::int64_t heldBytes = 0;
    std::int64_t converted = 0;         // copied or converted by a folder or settings step
    std::int64_t convertedTargets = 0;  // the files written for them (one source may give two)
    std::int64_t databases = 0;         // database files whose tables were converted
    std::int64_t databaseTargets = 0;
    std::int64_t left = 0;              // examined and left, their target being up to date
    std::int64_t notCopied = 0;         // left where they are for a reason the report names below
    std::int64_t notTaken = 0;          // taken by none of the steps that ran
};
// The databases are the old and new database paths the run recorded as converted table by table.
// A listed file that is not on disk is named in a warning line.
Breakdown Reconcile(const cGroupItems& inventory, const cProcessedFiles& oldFiles, const cProcessedFiles& newFiles,
                    const std::vector<std::string>& oldDatabases, const std::vector<std::string>& newDatabases);
// The breakdown for the result report and the run log, one kind a line; the files not copied
// only when there are any.
std::vector<std::string> BreakdownLines(const Breakdown& breakdown);

}  // namespace mProcessedFiles
