#include "DataFiles.h"

#include <stdexcept>
#include <utility>

#include "build_settings.h"

namespace installgen {

namespace {

constexpr std::pair<std::string_view, std::string_view> kTokens[] = {
    {"@VN_MAKER_NOTICE@", build_settings::kMakerNotice},
    {"@VN_MAKER_URL@", build_settings::kMakerUrl},
    {"@VN_PRINTER_SAMPLE_URL@", build_settings::kPrinterSampleUrl},
    {"@VN_PRINTER_SAMPLE_EMAIL@", build_settings::kPrinterSampleEmail},
    {"@VN_STOCK_SERIES_CATEGORY_NAME@", build_settings::kStockSeriesCategoryName},
};

}  // namespace

std::string DataFiles::ReplaceTokens(std::string text) {
    for (const auto& [token, value] : kTokens) {
        for (auto pos = text.find(token); pos != std::string::npos; pos = text.find(token, pos + value.size()))
            text.replace(pos, token.size(), value);
    }
    return text;
}

std::string DataFiles::Text(std::string_view path) {
    for (const auto& file : EmbeddedFiles()) {
        if (path == file.path) return ReplaceTokens(std::string(file.Bytes()));
    }
    throw std::out_of_range("no data file " + std::string(path));
}

std::vector<const EmbeddedFile*> DataFiles::Under(std::string_view prefix) {
    std::vector<const EmbeddedFile*> found;
    for (const auto& file : EmbeddedFiles()) {
        if (std::string_view(file.path).starts_with(prefix)) found.push_back(&file);
    }
    return found;
}

}  // namespace installgen
