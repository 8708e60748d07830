#pragma once
#include <cstdint>
#include <string_view>

#include "FileWriter.h"

namespace installgen {

// The fixed files of an installation, kept as UTF-8 sources under data/install/<version>/:
// written at the same relative path, *.xml (also *.xml.bak) as UTF-8 with a byte-order mark,
// every other file as CP932, all with CRLF line ends and their @VN_...@ tokens replaced.
class InstallFiles {
public:
    // Each file gets a time in [earliest, earliest + span) picked by its path.
    static void Write(FileWriter& out, std::string_view version, std::int64_t earliest, std::int64_t span);
};

}  // namespace installgen
