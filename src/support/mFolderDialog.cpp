#include "support/mFolderDialog.h"

#include "platform/os/SystemInfo.h"

namespace mFolderDialog {

float OsVersion() {
    auto v = os::GetSystemVersion();
    return static_cast<float>(v.major) + static_cast<float>(v.minor) / 100.0f;
}

bool IsWinNT() { return true; }

}  // namespace mFolderDialog
