#pragma once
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

}  // namespace vb
