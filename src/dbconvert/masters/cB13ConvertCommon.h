#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// What every conversion core shares: the edition code of the run and the text rules that
// carry names of the old system over to the new one.
class cB13ConvertCommon {
public:
    // 1 = older product generation, 2 = newer product; 0 = not set, and no converter runs with it.
    void ConvertEdition(std::int32_t edition) { convertEdition_ = edition; }
    std::int32_t ConvertEdition() const { return convertEdition_; }

    // The sent form of the two unsent status names; every other text comes back unchanged
    // (exact comparison: case and width count).
    static std::string ToSentStatusName(std::string_view name);
    // "" for a name of the old per-property picture fields, which the new system keeps elsewhere.
    static std::string FilterImageFieldName(std::string_view name);
    // Rewrites every "[[ ... ]]" placeholder of a template to the form "[[ %name% ]]" and drops the
    // placeholders of pictures, the map and the paper original.
    static std::string NormalizeTemplatePlaceholders(std::string_view text);

private:
    std::int32_t convertEdition_ = 0;
};
