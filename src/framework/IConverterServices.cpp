#include "framework/IConverterServices.h"

namespace {
std::shared_ptr<IConverterServices>& Installed() {
    static std::shared_ptr<IConverterServices> services;
    return services;
}
}  // namespace

std::shared_ptr<IConverterServices> ConverterServices() { return Installed(); }

void SetConverterServices(std::shared_ptr<IConverterServices> services) { Installed() = std::move(services); }
