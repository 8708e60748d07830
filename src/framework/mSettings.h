#pragma once
#include <cstdint>
#include <memory>

#include "framework/IConverter.h"
#include "framework/IUserAccess.h"

// The build settings: the converter and the user context of this build and its application
// type, fixed in code. The wizard applies them once when its window loads; the test window
// replaces the converter and the user context through its menus.
namespace mSettings {

// The converter every later step of the run talks to; empty until applied.
extern std::shared_ptr<IConverter> CurrentConverter;
// The one user context of the run; empty until applied.
extern std::shared_ptr<IUserAccess> CurrentUserAccess;

// Creates the converter and the user context (multi-shop) of this build; appType receives the
// application type (1, the multi-shop edition), which is also set on the converter.
void ApplySettings(std::int32_t& appType);

}  // namespace mSettings
