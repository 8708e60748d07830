#pragma once
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace testutil {

// While it lives, the calling thread meets the permission bits of files as any user does: the
// superuser's rights to read and write past them are set aside, and given back at the end. The
// files of the tests belong to the user who runs them, so only the files made unreadable on purpose
// stay closed. A user without those rights keeps things as they are.
class WithoutFileRights {
public:
    WithoutFileRights() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) throw std::runtime_error("capget failed");
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (::syscall(SYS_capset, &header_, lowered) != 0) throw std::runtime_error("capset failed");
    }
    ~WithoutFileRights() { ::syscall(SYS_capset, &header_, saved_); }
    WithoutFileRights(const WithoutFileRights&) = delete;
    WithoutFileRights& operator=(const WithoutFileRights&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
};

}  // namespace testutil
