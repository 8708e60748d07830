#pragma once
#include <functional>
#include <future>

namespace jet::detail {

// The name of a file layer for SQLite that passes everything to the default layer of the moment,
// except that a disk sync, while a busy hook is set on the calling thread (BusyHook), waits on a
// thread of its own and the calling thread runs the hook meanwhile. A commit's sync holds its
// caller for as long as the disk takes to write what the commit changed, a good part of a second
// after a large copy; everything else, and the work that waits for the sync, stays on the caller's
// thread. Registered on first use, never as the default.
const char* TurningVfs();

// Starts the thread a sync waits on. Where it throws, whatever it throws, the sync is done on the
// calling thread. Tests put in one that fails; answers the one it replaces.
using SyncThreadStart = std::future<int> (*)(std::function<int()> sync);
SyncThreadStart SetSyncThreadStart(SyncThreadStart start);

}  // namespace jet::detail
