#include "support/cSpecialFolder.h"

#include "platform/os/SpecialFolders.h"

std::string cSpecialFolder::GetSpecialFolder(std::int32_t csidl) const {
    switch (csidl & 0xFF) {  // without the flag bits (CSIDL_FLAG_CREATE and the like)
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return os::SpecialFolderPath(os::SpecialFolder::Desktop);
    case CSIDL_PERSONAL: return os::SpecialFolderPath(os::SpecialFolder::Documents);
    case CSIDL_APPDATA: return os::SpecialFolderPath(os::SpecialFolder::Config);
    case CSIDL_LOCAL_APPDATA: return os::SpecialFolderPath(os::SpecialFolder::Data);
    case CSIDL_PROGRAM_FILES: return os::SpecialFolderPath(os::SpecialFolder::Programs);
    case CSIDL_PROFILE: return os::SpecialFolderPath(os::SpecialFolder::Home);
    default: return {};
    }
}
