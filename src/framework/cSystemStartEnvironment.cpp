#include "framework/cSystemStartEnvironment.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/fs/FileSystem.h"
#include "platform/os/InstanceLock.h"
#include "platform/os/Process.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/VbError.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTitle.h"

cSystemStartEnvironment::cSystemStartEnvironment() = default;
cSystemStartEnvironment::~cSystemStartEnvironment() = default;

std::string cSystemStartEnvironment::ProgramFolder() const { return ::ProgramFolder(); }

std::string cSystemStartEnvironment::ExecutableName() const {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("vnconvert") : exe.stem().string();
}

bool cSystemStartEnvironment::FileExists(const std::string& path) const { return fsys::FileExists(path); }

void cSystemStartEnvironment::StartDetached(const std::vector<std::string>& arguments) {
    try {
        os::Start(arguments, ProgramFolder());
    } catch (const std::system_error& e) {
        if (e.code().value() == ENOENT) vb::Raise(fsys::err::FileNotFound, "WScript.Shell", "ファイルが見つかりません。");
        vb::Raise(fsys::err::PermissionDenied, "WScript.Shell", "プログラムを起動できません。");
    }
}

bool cSystemStartEnvironment::AnotherInstanceRunning() {
    // The lock lives in the program folder that a run converts into, so that no second run, of
    // any user or session, works on it meanwhile; held until this program ends. Its name is the
    // folder's, not the program file's: a copy of the program under another name converts into
    // the same folder.
    if (!lock_) lock_ = std::make_unique<os::InstanceLock>(ProgramFolder() + "/" + InstanceLockFileName);
    return !lock_->Acquired() && lock_->Problem().empty();
}

std::string cSystemStartEnvironment::LockProblem() const { return lock_ ? lock_->Problem() : std::string(); }

bool cSystemStartEnvironment::RefusedByLock() const { return lock_ && !lock_->Acquired(); }

void cSystemStartEnvironment::ShowMessage(const std::string& text, Icon icon) {
    int style = 0;
    if (icon == Icon::Information) style = static_cast<int>(ui::Icon::Information);
    if (icon == Icon::Exclamation) style = static_cast<int>(ui::Icon::Exclamation);
    ui::MsgBox(text, style, ProgramTitle);
}
