// Copies a table of 30 mixed columns with the table converters' copy helper (progress object
// attached, as the converters run it: per-row progress, the event pump before every field) and
// compares the time with SQLite's own INSERT INTO ... SELECT across attached files on the same rows.
//
// Usage: bench_copy_table_utility [rows]   (200000 when omitted)

#include <string>

#include "CopyBenchTable.h"
#include "framework/cDbUtilities.h"
#include "framework/cProcessProgress.h"
#include "platform/jet/DBEngine.h"

namespace {

long copyWithUtility(const std::string& src, const std::string& dst) {
    bench::QuietPanel message, description, bar;
    cProcessProgress progress;
    progress.SecondaryMessage(&message);
    progress.SecondaryDescription(&description);
    progress.SecondaryProgress(&bar);
    cDbUtilities utilities;
    utilities.ProcessProgress(&progress);

    jet::Workspace& ws = jet::DBEngine::Instance().Workspaces(0);
    auto from = ws.OpenDatabase(src);
    auto to = ws.OpenDatabase(dst);
    progress.BeginSecondary(0, "コピー中 → 物件");
    utilities.CopyTable(*from, "SELECT * FROM 物件 ORDER BY ID", *to, "物件", "物件", "ID", true);
    progress.EndSecondary();
    const long copied = utilities.GetRecordCount(*to, "物件");
    to->Close();
    from->Close();
    return copied;
}

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv, "cDbUtilities.CopyTable", copyWithUtility); }
