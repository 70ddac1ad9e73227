#pragma once

#include "model.h"

#include <string>

namespace Reflect {

/// The source file that enters a header's types into the registry.
std::string WriteRegistration(const std::string& includePath, const HeaderModel& header);

} // namespace Reflect
