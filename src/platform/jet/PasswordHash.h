#pragma once
#include <string>
#include <string_view>

namespace jet::detail {

// Database passwords are kept only as salted hashes (libsodium's crypto_pwhash_str).
class PasswordHash {
public:
    static std::string Hash(std::string_view password);
    static bool Verify(const std::string& hash, std::string_view password);
    // The password of a connect string such as ";pwd=secret" (the key without regard to case);
    // empty when there is none.
    static std::string FromConnect(std::string_view connect);
};

}  // namespace jet::detail
