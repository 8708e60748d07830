// Copies a table of 30 mixed columns from one database into an empty table of the same shape in
// another, row by row through OpenRecordset + AddNew / field assignments / Update, and compares
// the time with SQLite's own INSERT INTO ... SELECT across attached files on the same data.
//
// Usage: bench_jet_copy [rows]   (200000 when omitted)

#include <string>
#include <vector>

#include "CopyBenchTable.h"
#include "platform/jet/DBEngine.h"

namespace {

// Row by row, fields looked up by name, as a table converter copies.
long copyWithEngine(const std::string& src, const std::string& dst) {
    long copied = 0;
    jet::Workspace ws;
    auto from = ws.OpenDatabase(src);
    auto to = ws.OpenDatabase(dst);
    auto in = from->OpenRecordset("SELECT * FROM 物件");
    auto out = to->OpenRecordset("SELECT * FROM 物件");
    std::vector<std::string> names;
    for (const jet::Field& f : in->Fields()) names.push_back(f.Name());
    while (!in->Eof()) {
        out->AddNew();
        for (size_t i = 0; i < names.size(); ++i) out->Fields(names[i]).SetValue(in->Fields(static_cast<int>(i)).Value());
        out->Update();
        ++copied;
        in->MoveNext();
    }
    in->Close();
    out->Close();
    to->Close();
    from->Close();
    return copied;
}

}  // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv, "engine copy", copyWithEngine); }
