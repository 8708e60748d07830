#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vb {
class VbError;
}

// The failures of a look-up that runs once per copied row. Each failure is logged as a warning
// with its key when it happens; the result report gets one block for all of them, so that a
// look-up failing on every row of a large table does not bury the report.
class cLookupTally {
public:
    // The tag of the look-up ("[class.member]") and the name of the key it looks up.
    cLookupTally(std::string tag, std::string keyName);

    void Failed(const vb::VbError& error, const std::string& key);
    std::int32_t Count() const { return count_; }
    // The first failure's error block, then the count and the first keys; nothing without failures.
    void Report() const;

    static constexpr std::size_t KeysShown = 5;

private:
    std::string tag_;
    std::string keyName_;
    std::int32_t count_ = 0;
    long number_ = 0;
    std::string description_;
    std::vector<std::string> keys_;
};
