#pragma once

#include <clang-c/Index.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Small conveniences over libclang.
namespace Reflect {

std::string TakeString(CXString text);
std::string NameOf(CXCursor cursor);
std::vector<CXCursor> ChildrenOf(CXCursor cursor);

/// With every alias resolved, so that it means the same in any scope.
std::string SpellingOf(CXType type);

/// The first paragraph of the documentation comment before it, its lines joined by spaces.
std::string BriefCommentOf(CXCursor cursor);

/// "file:line".
std::string PlaceOf(CXCursor cursor);

bool HasMarker(CXCursor cursor, std::string_view marker);

/// The argument of ZQ_NAME.
std::optional<std::string> GivenName(CXCursor cursor);

/// The text of a marker that carries one, such as "NAME" of "leaf form:NAME" for "leaf form".
std::optional<std::string> MarkerValue(CXCursor cursor, std::string_view marker);

bool IsPublic(CXCursor cursor);
bool IsClass(CXCursor cursor);

} // namespace Reflect
