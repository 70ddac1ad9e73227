#pragma once

#include <clang-c/Index.h>

#include <set>
#include <string>

namespace Reflect {

/// True for a marked type, and for a public type nested in one.
bool IsRegisteredType(CXCursor declaration);

/// Why scripts cannot handle this type; empty when they can. Classes that are only declared are taken on
/// trust and added to `declaredOnly`.
std::string FindFault(CXType type, std::set<std::string>& declaredOnly);

} // namespace Reflect
