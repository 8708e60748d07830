#pragma once
#include <optional>

#include "platform/vb/VbError.h"

namespace vb {

// The runtime error number a call raises, 0 when it raises none.
inline long ErrorOf(auto&& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.Number();
    }
    return 0;
}

// The error a call raises, if any: its number and the text it gives the user.
inline std::optional<VbError> RaisedBy(auto&& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace vb
