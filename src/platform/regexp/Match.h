#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace regexp {

// One match of RegExp::Execute. Positions and lengths count characters (code points), as the
// runtime's string functions do.
struct Match {
    std::string Value;
    std::int32_t FirstIndex = 0;  // 0-based
    std::int32_t Length = 0;
    // One text per capture group, in group order; a group that took no part in the match gives "".
    std::vector<std::string> SubMatches;
};

}  // namespace regexp
