#include "platform/jet/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

namespace jet::detail {
namespace {

// The lightest limits: the hash guards a file-level password that the application ships in its
// settings, and every database open checks it; a slow hash would slow each open and every test.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_MIN;
constexpr size_t kMem = crypto_pwhash_MEMLIMIT_MIN;

void init() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

std::string PasswordHash::Hash(std::string_view password) {
    init();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOps, kMem, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordHash::Verify(const std::string& hash, std::string_view password) {
    init();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string PasswordHash::FromConnect(std::string_view connect) {
    // Parts are separated by ";"; the key is compared without regard to case.
    size_t start = 0;
    while (start <= connect.size()) {
        size_t end = connect.find(';', start);
        if (end == std::string_view::npos) end = connect.size();
        std::string_view part = connect.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        if (part.size() >= 4 && (part[0] | 0x20) == 'p' && (part[1] | 0x20) == 'w' && (part[2] | 0x20) == 'd' &&
            part[3] == '=')
            return std::string(part.substr(4));
        start = end + 1;
    }
    return {};
}

}  // namespace jet::detail
