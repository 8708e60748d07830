#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/Registry.h"
#include "platform/vb/Variant.h"

// Single values of the registry stand-in (platform/os Registry): strings and 32-bit values, the
// creation of a sub-key and the list of a key's sub-keys. Strings are stored as CP932 bytes with
// their closing NUL, as the original's ANSI functions stored them. Nothing is raised or shown:
// reads answer `Default`, writes their error code.
class cRegistry {
public:
    // Handles of the root keys.
    static constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
    static constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
    static constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;
    static constexpr std::uint32_t HKEY_USERS = 0x80000003u;
    static constexpr std::uint32_t HKEY_CURRENT_CONFIG = 0x80000005u;
    static constexpr std::int32_t ERROR_INVALID_HANDLE = 6;

    // The store in the user's configuration folder unless another file is given.
    explicit cRegistry(std::string storeFile = os::Registry::DefaultFile());

    std::uint32_t RegKey() const { return regKey_; }
    void RegKey(std::uint32_t key) { regKey_ = key; }
    const std::string& SubKey() const { return subKey_; }
    void SubKey(const std::string& value) { subKey_ = value; }
    const std::string& SetValue() const { return setValue_; }
    void SetValue(const std::string& value) { setValue_ = value; }
    const std::string& ValueName() const { return valueName_; }
    void ValueName(const std::string& value) { valueName_ = value; }
    const vb::Variant& Default() const { return default_; }
    void Default(const vb::Variant& value) { default_ = value; }

    // Names of the direct sub-keys of `subKey` under `key`; none when it cannot be opened.
    std::vector<std::string> GetRegEnumKeys(std::uint32_t key, const std::string& subKey) const;
    // The value's bytes up to the first NUL; `Default` as text when it is missing or needs more
    // than 1024 bytes.
    std::string GetString() const;
    // Writes `SetValue` as a string under `ValueName`; the key must exist. 0 when written.
    std::int32_t SetString();
    // Creates `SubKey` (and the keys above it) when missing.
    void SetSubKey();
    // A value of at most 4 bytes read as a 32-bit integer over the number in `Default`.
    std::int32_t GetDWORD() const;

private:
    // The full key path of a sub-key under a root handle; "" for an unknown handle.
    static std::string KeyPath(std::uint32_t key, const std::string& subKey);

    os::Registry store_;
    std::uint32_t regKey_ = 0;
    std::string subKey_;
    std::string setValue_;
    std::string valueName_;
    vb::Variant default_;
};
