#pragma once
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

// Makes SQLite meet the faults of a disk for the files whose path starts with a prefix, while the
// object lives: a full disk, a write the device fails, a read-only file, a folder where no file can
// be created, a disk that takes a tenth of a second for every sync. Tests run as the superuser, for whom permissions refuse nothing, so the faults are
// made at SQLite's file layer. A full disk or a failing device may first let a number of writes
// through, to strike in the middle of a run; from then on every write fails, as on a disk that
// stays full. A held read shows work moved off the test's thread without a clock: a read made on
// any other thread waits until the test lets reads go (at most 10 s, so that a test never hangs).
// Connections opened while it lives must be closed before it ends.
namespace testutil {

class FaultyDisk {
public:
    enum class Fault { Full, WriteError, ReadOnlyFile, ReadOnlyFolder, SlowSync, ReadElsewhereHeld };

    FaultyDisk(Fault fault, std::string prefix, long writesBefore = 0) {
        real_ = sqlite3_vfs_find(nullptr);
        State& s = state();
        s.fault = fault;
        s.prefix = std::move(prefix);
        s.real = real_;
        s.writesLeft = writesBefore;
        s.testThread = std::this_thread::get_id();
        s.readHeld = s.readsGo = false;
        vfs_ = *real_;
        vfs_.zName = "faulty-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    // Whether a read of another thread waits now (ReadElsewhereHeld).
    static bool ReadHeld() {
        const std::lock_guard<std::mutex> lock(state().mutex);
        return state().readHeld;
    }
    // Lets the held read and every later one go.
    static void LetReadsGo() {
        State& s = state();
        {
            const std::lock_guard<std::mutex> lock(s.mutex);
            s.readsGo = true;
        }
        s.changed.notify_all();
    }

private:
    struct State {
        Fault fault;
        std::string prefix;
        sqlite3_vfs* real;
        long writesLeft;  // before a full disk or a failing device strikes
        std::thread::id testThread;
        std::mutex mutex;
        std::condition_variable changed;
        bool readHeld, readsGo;
    };
    static State& state() {
        static State s;
        return s;
    }
    // Our file, with the real one behind it.
    struct File {
        sqlite3_file base;
        bool affected;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File& of(sqlite3_file* f) { return *reinterpret_cast<File*>(f); }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        State& s = state();
        const bool affected = name && std::strncmp(name, s.prefix.c_str(), s.prefix.size()) == 0;
        if (affected && s.fault == Fault::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE) &&
            !(flags & SQLITE_OPEN_MAIN_DB))
            return SQLITE_CANTOPEN;
        if (affected && s.fault == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        File& f = of(file);
        f.affected = affected;
        f.base.pMethods = nullptr;
        const int rc = s.real->xOpen(s.real, name, f.real(), flags, outFlags);
        if (rc == SQLITE_OK && f.real()->pMethods) f.base.pMethods = methods(f.real()->pMethods);
        return rc;
    }

    // The real file's methods, with writing refused on a full disk or a failing device.
    static const sqlite3_io_methods* methods(const sqlite3_io_methods* real) {
        static sqlite3_io_methods m;
        static const sqlite3_io_methods* realMethods = nullptr;
        realMethods = real;
        m = *real;
        m.xClose = [](sqlite3_file* f) {
            const int rc = of(f).real()->pMethods->xClose(of(f).real());
            f->pMethods = nullptr;
            return rc;
        };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            State& s = state();
            if (of(f).affected && s.fault == Fault::ReadElsewhereHeld && std::this_thread::get_id() != s.testThread) {
                std::unique_lock<std::mutex> lock(s.mutex);
                s.readHeld = !s.readsGo;
                s.changed.wait_for(lock, std::chrono::seconds(10), [&] { return s.readsGo; });
                s.readHeld = false;
            }
            return realMethods->xRead(of(f).real(), p, n, at);
        };
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            State& s = state();
            if (of(f).affected && (s.fault == Fault::Full || s.fault == Fault::WriteError) && s.writesLeft-- <= 0)
                return s.fault == Fault::Full ? SQLITE_FULL : SQLITE_IOERR_WRITE;
            return realMethods->xWrite(of(f).real(), p, n, at);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return realMethods->xTruncate(of(f).real(), size); };
        m.xSync = [](sqlite3_file* f, int flags) {
            if (of(f).affected && state().fault == Fault::SlowSync) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return realMethods->xSync(of(f).real(), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return realMethods->xFileSize(of(f).real(), size); };
        m.xLock = [](sqlite3_file* f, int lock) { return realMethods->xLock(of(f).real(), lock); };
        m.xUnlock = [](sqlite3_file* f, int lock) { return realMethods->xUnlock(of(f).real(), lock); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return realMethods->xCheckReservedLock(of(f).real(), out); };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return realMethods->xFileControl(of(f).real(), op, arg); };
        m.xSectorSize = [](sqlite3_file* f) { return realMethods->xSectorSize(of(f).real()); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return realMethods->xDeviceCharacteristics(of(f).real()); };
        // Shared memory and memory mapping are left out: the files are read and written plainly.
        m.iVersion = 1;
        return &m;
    }

    sqlite3_vfs vfs_;
    sqlite3_vfs* real_;
};

}  // namespace testutil
