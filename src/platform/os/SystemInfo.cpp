#include "platform/os/SystemInfo.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/vb/Clock.h"

namespace os {

std::string UserName() {
    std::vector<char> buffer(16384);
    passwd pw;
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

SystemVersion GetSystemVersion() {
    utsname u;
    SystemVersion v;
    if (::uname(&u) != 0) return v;
    char* end = nullptr;
    v.major = static_cast<int>(std::strtol(u.release, &end, 10));
    if (end && *end == '.') v.minor = static_cast<int>(std::strtol(end + 1, nullptr, 10));
    return v;
}

std::uint32_t TickCount() { return static_cast<std::uint32_t>(vb::CurrentClock().Milliseconds()); }

}  // namespace os
