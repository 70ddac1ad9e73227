#pragma once

#include <exception>
#include <string>

namespace ZqAction::Detail {

/// Writes an error line of the kit to the framework log.
void LogKitError(const std::string& text);

/// The full text of an exception and its stack, as the kit logs it.
std::string DescribeWithStack(const std::exception& exception);

} // namespace ZqAction::Detail
