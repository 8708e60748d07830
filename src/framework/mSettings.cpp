#include "framework/mSettings.h"

#include "framework/cB7VnConverterEx.h"

namespace mSettings {

std::shared_ptr<IConverter> CurrentConverter;
std::shared_ptr<IUserAccess> CurrentUserAccess;

namespace {
constexpr std::int32_t BuildApplicationType = 1;

std::function<std::shared_ptr<IUserAccess>()>& UserAccessFactory() {
    static std::function<std::shared_ptr<IUserAccess>()> factory;
    return factory;
}
}  // namespace

void SetUserAccessFactory(std::function<std::shared_ptr<IUserAccess>()> factory) {
    UserAccessFactory() = std::move(factory);
}

void ApplySettings(std::int32_t& appType) {
    CurrentConverter = std::make_shared<cB7VnConverterEx>();
    CurrentUserAccess = UserAccessFactory() ? UserAccessFactory()() : nullptr;
    appType = BuildApplicationType;
    CurrentConverter->ApplicationType(BuildApplicationType);
}

}  // namespace mSettings
