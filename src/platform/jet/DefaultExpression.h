#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/Variant.h"

namespace jet::detail {

// The value of a column's default expression ("0", "-1", "False", "\"\"", "Now()", ...).
class DefaultExpression {
public:
    // Empty for no default; a text that is no literal is taken as a text.
    static vb::Variant Evaluate(std::string_view expression);
    // The expression as an SQLite constant for the table's schema; nothing when it is not constant.
    static std::optional<std::string> SqlLiteral(std::string_view expression);
};

}  // namespace jet::detail
