#pragma once

#include "model.h"

#include <string>

namespace Reflect {

/// The source file that enters the documentation comments of a header's types and members into the table
/// that the script API reference reads. The registry itself carries no comments.
std::string WriteDocs(const std::string& includePath, const HeaderModel& header);

} // namespace Reflect
