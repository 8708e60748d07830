#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "EmbeddedData.h"

namespace installgen {

// The files of data/ as the generator uses them: texts with their @VN_...@ tokens replaced by the
// build settings of those names, so that data and code name the same values.
class DataFiles {
public:
    // The text of a file (path relative to data/); throws std::out_of_range when it is missing.
    static std::string Text(std::string_view path);
    // The files whose path begins with the prefix, in path order.
    static std::vector<const EmbeddedFile*> Under(std::string_view prefix);
    // The text with every known token replaced.
    static std::string ReplaceTokens(std::string text);
};

}  // namespace installgen
