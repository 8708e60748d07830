#include "platform/jet/TurningVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <utility>

#include "platform/jet/BusyHook.h"

namespace jet::detail {
namespace {

// How often a caller waiting for a sync looks whether the hook is due.
constexpr auto kSyncPoll = std::chrono::milliseconds(5);

std::future<int> startThread(std::function<int()> sync) { return std::async(std::launch::async, std::move(sync)); }

SyncThreadStart syncThreadStart = startThread;

// The default layer of the moment: SQLite's own, or one a test put in its place.
sqlite3_vfs* below() { return sqlite3_vfs_find(nullptr); }

// Our file, with the file of the layer below behind a pointer: how large that one is, is known
// only once that layer is chosen, at the opening.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// A method passed to the file below, and one passed to the layer below.
template <auto Method> struct ToFile;
template <class R, class... Args, R (*sqlite3_io_methods::*Method)(sqlite3_file*, Args...)>
struct ToFile<Method> {
    static R call(sqlite3_file* f, Args... args) {
        sqlite3_file* real = realOf(f);
        return (real->pMethods->*Method)(real, args...);
    }
};
template <auto Method> struct ToLayer;
template <class R, class... Args, R (*sqlite3_vfs::*Method)(sqlite3_vfs*, Args...)>
struct ToLayer<Method> {
    static R call(sqlite3_vfs*, Args... args) {
        sqlite3_vfs* layer = below();
        return (layer->*Method)(layer, args...);
    }
};

int closeFile(sqlite3_file* f) {
    sqlite3_file* real = realOf(f);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    f->pMethods = nullptr;
    return rc;
}

int syncFile(sqlite3_file* f, int flags) {
    sqlite3_file* real = realOf(f);
    const auto syncReal = [real, flags] { return real->pMethods->xSync(real, flags); };
    if (!BusyHookSet()) return syncReal();
    std::future<int> synced;
    try {
        synced = syncThreadStart(syncReal);
    } catch (...) {
        return syncReal();  // no thread to be had: the sync waits here; nothing may unwind through SQLite
    }
    while (synced.wait_for(kSyncPoll) != std::future_status::ready) BusyTurn();
    return synced.get();
}

// Our files' methods, for each version of the methods of the files below.
const sqlite3_io_methods* methodsFor(int version) {
    static const auto make = [](int v) {
        sqlite3_io_methods m{};
        m.iVersion = v;
        m.xClose = closeFile;
        m.xRead = ToFile<&sqlite3_io_methods::xRead>::call;
        m.xWrite = ToFile<&sqlite3_io_methods::xWrite>::call;
        m.xTruncate = ToFile<&sqlite3_io_methods::xTruncate>::call;
        m.xSync = syncFile;
        m.xFileSize = ToFile<&sqlite3_io_methods::xFileSize>::call;
        m.xLock = ToFile<&sqlite3_io_methods::xLock>::call;
        m.xUnlock = ToFile<&sqlite3_io_methods::xUnlock>::call;
        m.xCheckReservedLock = ToFile<&sqlite3_io_methods::xCheckReservedLock>::call;
        m.xFileControl = ToFile<&sqlite3_io_methods::xFileControl>::call;
        m.xSectorSize = ToFile<&sqlite3_io_methods::xSectorSize>::call;
        m.xDeviceCharacteristics = ToFile<&sqlite3_io_methods::xDeviceCharacteristics>::call;
        if (v >= 2) {
            m.xShmMap = ToFile<&sqlite3_io_methods::xShmMap>::call;
            m.xShmLock = ToFile<&sqlite3_io_methods::xShmLock>::call;
            m.xShmBarrier = ToFile<&sqlite3_io_methods::xShmBarrier>::call;
            m.xShmUnmap = ToFile<&sqlite3_io_methods::xShmUnmap>::call;
        }
        if (v >= 3) {
            m.xFetch = ToFile<&sqlite3_io_methods::xFetch>::call;
            m.xUnfetch = ToFile<&sqlite3_io_methods::xUnfetch>::call;
        }
        return m;
    };
    static const sqlite3_io_methods methods[] = {make(1), make(2), make(3)};
    return &methods[std::clamp(version, 1, 3) - 1];
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_vfs* layer = below();
    File& file = *reinterpret_cast<File*>(f);
    file.base.pMethods = nullptr;
    file.real = static_cast<sqlite3_file*>(sqlite3_malloc(layer->szOsFile));
    if (!file.real) return SQLITE_NOMEM;
    std::memset(file.real, 0, static_cast<size_t>(layer->szOsFile));
    const int rc = layer->xOpen(layer, name, file.real, flags, outFlags);
    if (file.real->pMethods) {
        file.base.pMethods = methodsFor(file.real->pMethods->iVersion);
    } else {
        sqlite3_free(file.real);
        file.real = nullptr;
    }
    return rc;
}

}  // namespace

SyncThreadStart SetSyncThreadStart(SyncThreadStart start) { return std::exchange(syncThreadStart, start); }

const char* TurningVfs() {
    static const char* const name = [] {
        static sqlite3_vfs vfs{};
        const sqlite3_vfs* layer = below();
        vfs.iVersion = std::min(layer->iVersion, 3);
        vfs.szOsFile = static_cast<int>(sizeof(File));
        vfs.mxPathname = layer->mxPathname;
        vfs.zName = "jet-turning";
        vfs.xOpen = openFile;
        vfs.xDelete = ToLayer<&sqlite3_vfs::xDelete>::call;
        vfs.xAccess = ToLayer<&sqlite3_vfs::xAccess>::call;
        vfs.xFullPathname = ToLayer<&sqlite3_vfs::xFullPathname>::call;
        vfs.xDlOpen = ToLayer<&sqlite3_vfs::xDlOpen>::call;
        vfs.xDlError = ToLayer<&sqlite3_vfs::xDlError>::call;
        vfs.xDlSym = ToLayer<&sqlite3_vfs::xDlSym>::call;
        vfs.xDlClose = ToLayer<&sqlite3_vfs::xDlClose>::call;
        vfs.xRandomness = ToLayer<&sqlite3_vfs::xRandomness>::call;
        vfs.xSleep = ToLayer<&sqlite3_vfs::xSleep>::call;
        vfs.xCurrentTime = ToLayer<&sqlite3_vfs::xCurrentTime>::call;
        vfs.xGetLastError = ToLayer<&sqlite3_vfs::xGetLastError>::call;
        if (vfs.iVersion >= 2) vfs.xCurrentTimeInt64 = ToLayer<&sqlite3_vfs::xCurrentTimeInt64>::call;
        if (vfs.iVersion >= 3) {
            vfs.xSetSystemCall = ToLayer<&sqlite3_vfs::xSetSystemCall>::call;
            vfs.xGetSystemCall = ToLayer<&sqlite3_vfs::xGetSystemCall>::call;
            vfs.xNextSystemCall = ToLayer<&sqlite3_vfs::xNextSystemCall>::call;
        }
        sqlite3_vfs_register(&vfs, 0);
        return vfs.zName;
    }();
    return name;
}

}  // namespace jet::detail
