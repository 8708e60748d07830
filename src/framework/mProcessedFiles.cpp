#include "framework/mProcessedFiles.h"

#include "framework/cProcessedFiles.h"
#include "platform/fs/FileSystem.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "support/mShlwPath.h"

namespace mProcessedFiles {

namespace {
double SizeOf(const std::string& path) {
    try {
        return static_cast<double>(fsys::FileSize(path));
    } catch (const vb::VbError&) {
        return 0;
    }
}
}  // namespace

void Record(cProcessedFiles* list, const std::string& path, std::int32_t action) {
    if (list && !list->Contains(path)) list->Add(path, action, SizeOf(path));
}

void ForEachProcessed(const cProcessedFiles& list, const std::function<void(const cProcessedFiles::File&)>& visit) {
    for (const auto& folder : list.Items())
        for (const auto& file : folder.cSubItems())
            if (file.Action() > 0) visit(file);
}

Totals Sum(const cProcessedFiles& list) {
    Totals totals;
    ForEachProcessed(list, [&](const cProcessedFiles::File& file) {
        ++totals.count;
        totals.bytes += static_cast<std::int64_t>(file.Value().toDouble());
    });
    return totals;
}

std::string CountLine(std::int64_t count) { return std::to_string(count) + " 個のファイルを処理しました。"; }

std::string SizeLine(std::int64_t bytes) {
    const double size = static_cast<double>(bytes);
    return "処理したファイル容量は " + vb::Format(size, "###,##0") + " byte ( " + FormatKBSize(size) + " ) です。";
}

}  // namespace mProcessedFiles
