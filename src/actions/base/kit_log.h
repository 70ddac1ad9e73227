#pragma once

#include <string>

namespace ZqAction::Detail {

/// Writes an error line of the kit to the framework log.
void LogKitError(const std::string& text);

} // namespace ZqAction::Detail
