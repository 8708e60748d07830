#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace os {

// A small stand-in for the system registry: keys holding named values, kept in one file in the
// user's configuration folder. Key paths are written as a root name and sub-keys joined by "\"
// ("HKEY_CURRENT_USER\Software\Shop"); keys and value names match without regard to case. The
// four root keys always exist. Answers are the registry's error codes: 0 on success.
class Registry {
public:
    static constexpr long Success = 0;
    static constexpr long FileNotFound = 2;  // key or value missing
    static constexpr long AccessDenied = 5;  // the store cannot be written

    enum class Type : std::uint32_t { String = 1, DWord = 4 };
    struct Value {
        Type type = Type::String;
        std::string data;  // the stored bytes (a string with its closing NUL)
    };

    // The store in `file`; by default registry.dat under the configuration folder.
    explicit Registry(std::string file = DefaultFile());
    static std::string DefaultFile();

    bool KeyExists(const std::string& key) const;
    // Creates the key and every missing key above it.
    long CreateKey(const std::string& key);
    // The key must exist.
    long SetValue(const std::string& key, const std::string& name, const Value& value);
    long QueryValue(const std::string& key, const std::string& name, Value& out) const;
    // Names of the key's direct sub-keys in the order they were created; empty when it has none
    // or does not exist.
    std::vector<std::string> SubKeys(const std::string& key) const;

private:
    struct Entry {
        std::string key;
        std::string name;  // value name; the key's own record has none and is marked by isKey
        bool isKey = false;
        Value value;
    };
    std::vector<Entry> load() const;
    bool save(const std::vector<Entry>& entries) const;

    std::string file_;
};

}  // namespace os
