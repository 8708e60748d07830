#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "framework/cProcessedFiles.h"

// The processed-file lists of a run: one group per folder, one sub-item per file with its full
// path as name, its size as Value and Action 1 (copied or converted) or 0 (left as it was).
namespace mProcessedFiles {

// Records a file once per list: a path already listed keeps its first Action and size. The size
// is the file's current size (0 when it cannot be read).
void Record(cProcessedFiles* list, const std::string& path, std::int32_t action);

// Visits the files whose Action is above 0, in list order.
void ForEachProcessed(const cProcessedFiles& list, const std::function<void(const cProcessedFiles::File&)>& visit);

struct Totals {
    std::int64_t count = 0;
    std::int64_t bytes = 0;
};
// The files whose Action is above 0, and their total size.
Totals Sum(const cProcessedFiles& list);

// "<n> 個のファイルを処理しました。"
std::string CountLine(std::int64_t count);
// "処理したファイル容量は <n> byte ( <size> ) です。"
std::string SizeLine(std::int64_t bytes);

}  // namespace mProcessedFiles
