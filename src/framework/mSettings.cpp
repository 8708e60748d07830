/*
 * Fills the two shared pointers with this build's converter and multi-shop user context, replacing
 * any earlier ones, and gives application type 1 to both the caller and the converter.
 */
#include "framework/mSettings.h"

#include "framework/cB7VnConverterEx.h"
#include "framework/cTessaranUserAccess.h"

namespace mSettings {

std::shared_ptr<IConverter> CurrentConverter;
std::shared_ptr<IUserAccess> CurrentUserAccess;

namespace {
constexpr std::int32_t BuildApplicationType = 1;
}  // namespace

void ApplySettings(std::int32_t& appType) {
    CurrentConverter = std::make_shared<cB7VnConverterEx>();
    CurrentUserAccess = std::make_shared<cTessaranUserAccess>();
    appType = BuildApplicationType;
    CurrentConverter->ApplicationType(BuildApplicationType);
}

}  // namespace mSettings
