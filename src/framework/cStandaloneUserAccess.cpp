#include "framework/cStandaloneUserAccess.h"

#include "platform/vb/VbError.h"

namespace {

[[noreturn]] void NotInThisEdition(const char* member) {
    vb::Raise(vb::err::CantPerformOperation, std::string("cStandaloneUserAccess.") + member);
}

}  // namespace

std::string cStandaloneUserAccess::VPNLoginUserNmGet() { NotInThisEdition("VPNLoginUserNmGet"); }

std::int32_t cStandaloneUserAccess::VPNReadAdminLevel() { NotInThisEdition("VPNReadAdminLevel"); }

std::int32_t cStandaloneUserAccess::VPNReadAdminLevel2(const std::string&, const std::string&) {
    NotInThisEdition("VPNReadAdminLevel2");
}

std::string cStandaloneUserAccess::VPNAdminNameGet() { NotInThisEdition("VPNAdminNameGet"); }

std::string cStandaloneUserAccess::VPNReadUserNameGet() { NotInThisEdition("VPNReadUserNameGet"); }
