// Faults that strike a whole conversion through the wizard: a disk that fills up or a device that
// fails a write in the middle of the run, at the database layer and at the file layer, and a new
// installation the user may not write. Each run must end with a message that says what failed,
// leave the old installation as it was, and leave the new one restorable from its backup.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

#include "WholeConversion.h"
#include "common/AsUnprivilegedUser.h"
#include "common/CrashedWriter.h"
#include "common/FaultyDisk.h"
#include "platform/fs/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using installgen::InstallationGenerator;
using namespace testutil;

// Makes the file system's writes of files below a folder fail with a system error number, once a
// number of them went through, while the object lives; from then on every one fails.
class FailingWrites {
public:
    FailingWrites(int error, const std::string& folder, long writesBefore) {
        state() = {error, folder + "/", writesBefore};
        fsys::SetWriteFaultHook(&Strike);
    }
    ~FailingWrites() { fsys::SetWriteFaultHook(nullptr); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    struct State {
        int error;
        std::string folder;
        long writesLeft;
    };
    static State& state() {
        static State s;
        return s;
    }
    static int Strike(const std::string& destination) {
        State& s = state();
        return destination.starts_with(s.folder) && s.writesLeft-- <= 0 ? s.error : 0;
    }
};

// Where a fault strikes: permissions do not stop the superuser, so a destination the user may not
// write is walked as an unprivileged user.
enum class Strikes { DatabaseLayer, FileLayer, Permissions };

struct Fault {
    const char* name;
    Strikes strikes;
    FaultyDisk::Fault disk;      // DatabaseLayer
    int error;                   // FileLayer: the system's error number
    const char* where;           // below the new installation: the database, or the folder written
    // DatabaseLayer, FileLayer: the writes that go through first. A whole run of the generated
    // installation writes the main database about 800 times and the mail database 100 times, and
    // files below b_jpeg 200 times and below B_system 300 times: each fault strikes about halfway,
    // or in the last writes where it says so.
    long writesBefore;
    int backups;                 // databases the run backed up before the fault struck
    std::vector<std::string> said;  // what the boxes and the report must say, "{new}" for its folder
};

void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class InjectedFault : public WholeConversion, public ::testing::WithParamInterface<Fault> {
protected:
    // Every box and the report, one text.
    std::string Said() const {
        std::string all = result;
        for (const auto& text : Texts(rig.ui)) all += "\n" + text;
        return all;
    }

    // Walks the conversion with the fault in place and holds what the user was told.
    void WalkAndHoldTheMessages() {
        const Fault& fault = GetParam();
        const std::string where = NewFile(fault.where);
        std::optional<FaultyDisk> disk;
        std::optional<FailingWrites> writes;
        if (fault.strikes == Strikes::DatabaseLayer) disk.emplace(fault.disk, where, fault.writesBefore);
        if (fault.strikes == Strikes::FileLayer) writes.emplace(fault.error, where, fault.writesBefore);
        // The pages are rendered for review, but where the unprivileged user could not write them.
        const std::string screens =
            fault.strikes == Strikes::Permissions ? "" : VN_SCREENS_DIR "/faults/" + std::string(fault.name);
        EXPECT_NE(Walk(true, screens), cConvertWizard::Completed) << Said();
        const std::string said = Said();
        for (std::string text : fault.said) {
            if (const auto at = text.find("{new}"); at != std::string::npos) text.replace(at, 5, rig.Program());
            EXPECT_NE(said.find(text), std::string::npos) << text << "\n-- said --\n" << said;
        }
    }

    // Everybody may read both installations. With `where` ".", no one may write the new one, which
    // stays the superuser's, as an installation set up by an administrator; with a folder, the new
    // installation becomes the unprivileged user's, but for the files directly in that folder,
    // which refuse writing.
    void ProtectTheNewInstallation(const std::string& where) const {
        const passwd* nobody = ::geteuid() == 0 && where != "." ? ::getpwnam("nobody") : nullptr;
        const fs::path folder = fs::path(rig.Program()) / where;
        const auto entries = [&] {
            std::vector<fs::path> all{rig.folder.path()};
            for (const auto& e : fs::recursive_directory_iterator(rig.folder.path())) all.push_back(e.path());
            return all;
        }();
        for (const fs::path& path : entries) {
            const bool isFolder = fs::is_directory(path);
            fs::permissions(path, isFolder ? fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write
                                           : fs::perms::group_read | fs::perms::others_read,
                            isFolder ? fs::perm_options::replace : fs::perm_options::add);
            if (!path.string().starts_with(rig.Program())) continue;
            if (nobody) {
                ASSERT_EQ(::lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0) << path;
            }
            const bool refused = where == "." || (!isFolder && path.parent_path() == folder);
            if (refused) fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove);
        }
    }
};

TEST_P(InjectedFault, EndsWithAMessageAndLosesNothing) {
    const Fault& fault = GetParam();
    if (fault.strikes == Strikes::Permissions && RanAgainForUnprivilegedUser()) return;
    const auto before = FolderState(rig.Old());
    if (fault.strikes != Strikes::Permissions) {
        WalkAndHoldTheMessages();
    } else {
        ProtectTheNewInstallation(fault.where);
        AsUnprivilegedUser([this] { WalkAndHoldTheMessages(); });
    }
    EXPECT_EQ(FolderState(rig.Old()), before);
    EXPECT_EQ(ExpectRestorable(), fault.backups);
}

const std::string kStopped = "データコンバートでエラーが発生したため中止しました。";

INSTANTIATE_TEST_SUITE_P(
    MidRun, InjectedFault,
    ::testing::Values(
        Fault{"DatabaseDiskFull", Strikes::DatabaseLayer, FaultyDisk::Fault::Full, 0, InstallationGenerator::kNewMainDb,
              400, 2, {kStopped, "ディスクの空き容量が不足しているため、'{new}/B_db/B7VnDB.mdb' に書き込めません。"}},
        // The last writes of the run, held by the engine until they are committed at its end.
        Fault{"DatabaseDiskFullAtTheEnd", Strikes::DatabaseLayer, FaultyDisk::Fault::Full, 0,
              InstallationGenerator::kNewMainDb, 700, 2,
              {kStopped, "ディスクの空き容量が不足しているため、'{new}/B_db/B7VnDB.mdb' に書き込めません。"}},
        Fault{"DatabaseWriteFails", Strikes::DatabaseLayer, FaultyDisk::Fault::WriteError, 0,
              InstallationGenerator::kNewMailDb, 50, 2,
              {kStopped, "ディスクまたはネットワークのエラーです。ファイル '{new}/B_db/B7VnMailDB.mdb' を読み書きできません。"}},
        Fault{"FolderCopyDiskFull", Strikes::FileLayer, {}, ENOSPC, "b_jpeg", 100, 2,
              {kStopped, "ディスクの空き容量が不足しています。({new}/b_jpeg/"}},
        Fault{"SettingsWriteFails", Strikes::FileLayer, {}, EIO, "B_system", 160, 2,
              {kStopped, "設定ファイルに書き込めませんでした。デバイス I/O エラーです。({new}/B_system/"}},
        Fault{"ReadOnlyInstallation", Strikes::Permissions, {}, 0, ".", 0, 0,
              {kStopped, "書き込みできません。({new}/B_db/restore)", "70\r\n書き込みできません。({new}/",
               "新しいデータベースのバックアップが出来なかったため、コンバート作業を中止しました。"}},
        Fault{"ReadOnlyDatabases", Strikes::Permissions, {}, 0, "B_db", 0, 2,
              {kStopped, "データベースまたはオブジェクトが読み取り専用なので、更新できません。({new}/B_db/B7VnDB.mdb)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
