// The home page settings file: the loan keys fan out to one copy per loan kind, identifiers get
// defaults, and the building list and detail fonts start as the property and description fonts.
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "support/cGroupItem.h"
#include "support/cSubItems.h"

namespace {

// Answers an empty string for an absent key; GetOrAddKey is called only after KeyExists, so the
// key is never added.
std::string ValueOf(cFileUtilities& u, cGroupItem& section, const std::string& key) {
    return u.KeyExists(section, key) ? u.GetOrAddKey(section, key)->Value().text() : std::string();
}

// An absent key is left alone. A present key is removed under the key as it is stored.
void RemoveKey(cFileUtilities& u, cGroupItem& section, const std::string& key) {
    if (u.KeyExists(section, key)) section.cSubItems()->Remove(u.GetOrAddKey(section, key)->Key());
}

}  // namespace

bool cB13FileConvertCore::DoSysHp() {
    return ConvertSettings({"DoSysHp", "コンバート中 → SysHp.ini", R"(/(b_system/)(b_syshp\.ini)$)", {}, {}, false,
                            [this](SettingsFile& file) {
        cFileUtilities& u = Utilities();
        MergeEdited(file, "Homepage", [&](cGroupItem& homepage) {
            // All four values are read before any is removed. Each then becomes five copies, one
            // per suffix: LoanRate=3.5 gives LoanRateK through LoanRateI, each 3.5, and LoanRate
            // is gone. An absent key gives empty copies.
            static const char* const loanKeys[] = {"LoanDownPay", "LoanBonus", "LoanSpan", "LoanRate"};
            std::vector<std::string> values;
            for (const char* key : loanKeys) values.push_back(ValueOf(u, homepage, key));
            for (const char* key : loanKeys) RemoveKey(u, homepage, key);
            for (const char* suffix : {"K", "M", "T", "Z", "I"})
                for (std::size_t k = 0; k < values.size(); ++k)
                    u.SetKeyValue(homepage, loanKeys[k] + std::string(suffix), values[k]);
            // Defaults fill only missing keys; an existing ID, even an empty one, is kept.
            for (const auto& [key, fallback] : {std::pair{"NewID", "New"}, {"PriceChangeID", "New"}, {"TokuID", "Toku"}})
                if (!u.KeyExists(homepage, key)) u.SetKeyValue(homepage, key, std::string(fallback));
        });
        // Both sections get the same derivation.
        for (const char* section : {"Kyojyu", "Jigyo"}) {
            MergeEdited(file, section, [&](cGroupItem& fonts) {
                static const std::pair<const char*, const char*> derived[] = {
                    {"ToulistFont", "BukkenFont"},
                    {"ToulistFontSize", "BukkenFontSize"},
                    {"ToulistFontBold", "BukkenFontBold"},
                    {"ToulistFontItalic", "BukkenFontItalic"},
                    {"ToulistBorderColor", "BukkenBorderColor"},
                    {"ToulistBorderWidth", "BukkenBorderWidth"},
                    {"TouDetailFont", "DescriptionFont"},
                    {"TouDetailFontSize", "DescriptionFontSize"},
                    {"TouDetailFontBold", "DescriptionFontBold"},
                    {"TouDetailFontItalic", "DescriptionFontItalic"},
                };
                // Each derived key is overwritten from its source, even when it already had a
                // value; a missing source writes an empty value.
                for (const auto& [key, from] : derived) u.SetKeyValue(fonts, key, ValueOf(u, fonts, from));
            });
        }
        // These sections are carried over whole.
        MergeSections(file, {"Kyojyu-kaiin", "Jigyo-kaiin", "HPColor", "HPColor-kaiin", "Edition"});
    }});
}
