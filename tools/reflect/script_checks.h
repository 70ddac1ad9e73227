#pragma once

#include "model.h"

/// What makes a registered member hard to reach from scripts, found from the model of its type.
namespace Reflect {

/// Errors: a property that scripts can set but not read while its class has a getter for it, and a nested
/// type that takes the name of a method, field or static property. Warnings: a form of a method that scripts
/// can never choose, since an earlier one takes every call that would fit it.
void CheckScriptNames(const TypeModel& type, HeaderModel& header);

} // namespace Reflect
