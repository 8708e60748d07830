#pragma once
#include "platform/jet/Constants.h"
#include "platform/jet/DBEngine.h"
#include "platform/vb/ErrorOf.h"

namespace testutil {

// Whether the caller runs inside the database engine's own work, from its busy hook: the engine
// refuses any call made from there.
inline bool InsideDatabaseWork() {
    return vb::ErrorOf([] { jet::DBEngine::Instance().OpenDatabase("/nonexistent/probe.mdb"); }) ==
           jet::errors::EngineBusy;
}

}  // namespace testutil
