#include "InstallFiles.h"

#include <string>

#include "DataFiles.h"

namespace installgen {

void InstallFiles::Write(FileWriter& out, std::string_view version, std::int64_t earliest, std::int64_t span) {
    const std::string prefix = "install/" + std::string(version) + "/";
    for (const EmbeddedFile* file : DataFiles::Under(prefix)) {
        const std::string_view relative = std::string_view(file->path).substr(prefix.size());
        const std::string text = DataFiles::ReplaceTokens(std::string(file->Bytes()));
        const std::int64_t time = FileWriter::SpreadTime(relative, earliest, span);
        if (relative.find(".xml") != std::string_view::npos)
            out.WriteUtf8(relative, text, time);
        else
            out.WriteAnsi(relative, text, time);
    }
}

}  // namespace installgen
