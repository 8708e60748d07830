#include "support/cRegistry.h"

#include <cstring>

#include "platform/text/Cp932.h"
#include "platform/vb/Strings.h"

namespace {

constexpr std::size_t StringBufferBytes = 1024;

}  // namespace

cRegistry::cRegistry(std::string storeFile) : store_(std::move(storeFile)) {}

std::string cRegistry::KeyPath(std::uint32_t key, const std::string& subKey) {
    const char* root = nullptr;
    switch (key) {
    case HKEY_CLASSES_ROOT: root = "HKEY_CLASSES_ROOT"; break;
    case HKEY_CURRENT_USER: root = "HKEY_CURRENT_USER"; break;
    case HKEY_LOCAL_MACHINE: root = "HKEY_LOCAL_MACHINE"; break;
    case HKEY_USERS: root = "HKEY_USERS"; break;
    case HKEY_CURRENT_CONFIG: root = "HKEY_CURRENT_CONFIG"; break;
    default: return {};
    }
    return subKey.empty() ? root : std::string(root) + "\\" + subKey;
}

std::vector<std::string> cRegistry::GetRegEnumKeys(std::uint32_t key, const std::string& subKey) const {
    std::string path = KeyPath(key, subKey);
    if (path.empty() || !store_.KeyExists(path)) return {};
    return store_.SubKeys(path);
}

std::string cRegistry::GetString() const {
    std::string path = KeyPath(regKey_, subKey_);
    os::Registry::Value value;
    if (path.empty() || store_.QueryValue(path, valueName_, value) != os::Registry::Success ||
        value.data.size() > StringBufferBytes)
        return default_.text();
    return text::FromCp932(value.data.substr(0, value.data.find('\0')));
}

std::int32_t cRegistry::SetString() {
    std::string path = KeyPath(regKey_, subKey_);
    if (path.empty()) return ERROR_INVALID_HANDLE;
    std::string data = text::ToCp932(setValue_);
    data += '\0';
    return static_cast<std::int32_t>(store_.SetValue(path, valueName_, {os::Registry::Type::String, data}));
}

void cRegistry::SetSubKey() {
    std::string path = KeyPath(regKey_, subKey_);
    if (!path.empty()) store_.CreateKey(path);
}

std::int32_t cRegistry::GetDWORD() const {
    std::int32_t answer = vb::CLng(vb::Variant(vb::Val(default_.text())));
    std::string path = KeyPath(regKey_, subKey_);
    os::Registry::Value value;
    if (!path.empty() && store_.QueryValue(path, valueName_, value) == os::Registry::Success &&
        value.data.size() <= sizeof answer) {
        // The value's bytes go over the start of the answer, little-endian, as a 4-byte buffer read does.
        unsigned char bytes[sizeof answer];
        std::memcpy(bytes, &answer, sizeof answer);
        std::memcpy(bytes, value.data.data(), value.data.size());
        std::memcpy(&answer, bytes, sizeof answer);
    }
    return answer;
}
