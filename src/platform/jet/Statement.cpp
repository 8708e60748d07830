#include "platform/jet/Statement.h"

#include <sqlite3.h>

namespace jet::detail {

Statement::~Statement() { sqlite3_finalize(st_); }

Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        sqlite3_finalize(st_);
        st_ = std::exchange(o.st_, nullptr);
    }
    return *this;
}

}  // namespace jet::detail
