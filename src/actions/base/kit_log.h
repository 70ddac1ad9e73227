#pragma once

#include <string>

namespace ZqAction::Detail {

/// Writes an error line of the kit to the framework log.
void LogKitError(const std::string& text);

/// Writes a warning line of the kit to the console and the framework log, unless `warned` says that it did
/// already.
void WarnKitOnce(bool& warned, const std::string& text);

} // namespace ZqAction::Detail
