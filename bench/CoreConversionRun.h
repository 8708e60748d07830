#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "CopyBenchTable.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "framework/cProcessProgress.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Recordset.h"
#include "support/cFastAddStringEx.h"

namespace bench {

// Runs one converter of the database core from source into target as a run does (progress
// attached, edition set) and answers the rows the given target tables hold afterwards.
inline long RunCoreConverter(const std::string& source, const std::string& target,
                             const std::function<bool(cB13DbConvertCore&)>& converter,
                             std::initializer_list<const char*> tables) {
    QuietPanel message, description, bar;
    auto progress = std::make_shared<cProcessProgress>();
    progress->SecondaryMessage(&message);
    progress->SecondaryDescription(&description);
    progress->SecondaryProgress(&bar);
    jet::Workspace& ws = jet::DBEngine::Instance().Workspaces(0);
    auto from = ws.OpenDatabase(source);
    auto to = ws.OpenDatabase(target);
    long rows = 0;
    {
        cB13DbConvertCore core;
        core.OldDatabase(from.get());
        core.NewDatabase(to.get());
        core.ProcessProgress(progress);
        core.ConvertEdition(2);
        if (!converter(core)) throw std::runtime_error(cFastAddStringEx::Report().Text());
        for (const char* table : tables) {
            auto rs = to->OpenRecordset(std::string("SELECT COUNT(*) AS n FROM ") + table);
            rows += rs->Fields("n").Value().toLong();
            rs->Close();
        }
    }
    to->Close();
    from->Close();
    return rows;
}

}  // namespace bench
