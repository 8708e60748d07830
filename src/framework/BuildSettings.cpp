#include "framework/BuildSettings.h"

#include "build_settings.h"

namespace BuildSettings {

std::string DatabasePassword(DbGeneration generation) {
    switch (generation) {
    case DbGeneration::Vornel6:
    case DbGeneration::Orvane12: return build_settings::kPasswordV6;
    case DbGeneration::Vornel7: return build_settings::kPasswordV7;
    case DbGeneration::Orvane11: return build_settings::kPasswordV11;
    }
    return {};
}

}  // namespace BuildSettings
