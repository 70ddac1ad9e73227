#include "cursor.h"

#include <algorithm>

namespace Reflect {
namespace {

std::vector<std::string> MarkersOf(CXCursor cursor) {
    std::vector<std::string> markers;
    if (!clang_Cursor_hasAttrs(cursor)) {
        return markers;
    }
    for (const CXCursor child : ChildrenOf(cursor)) {
        if (child.kind == CXCursor_AnnotateAttr) {
            markers.push_back(NameOf(child));
        }
    }
    return markers;
}

} // namespace

std::string TakeString(CXString text) {
    const char* characters = clang_getCString(text);
    std::string copy = characters ? characters : "";
    clang_disposeString(text);
    return copy;
}

std::string NameOf(CXCursor cursor) {
    return TakeString(clang_getCursorSpelling(cursor));
}

std::vector<CXCursor> ChildrenOf(CXCursor cursor) {
    std::vector<CXCursor> children;
    const auto collect = [](CXCursor child, CXCursor, CXClientData list) {
        static_cast<std::vector<CXCursor>*>(list)->push_back(child);
        return CXChildVisit_Continue;
    };
    clang_visitChildren(cursor, collect, &children);
    return children;
}

std::string SpellingOf(CXType type) {
    return TakeString(clang_getTypeSpelling(clang_getCanonicalType(type)));
}

std::string PlaceOf(CXCursor cursor) {
    CXFile file = nullptr;
    unsigned line = 0;
    clang_getExpansionLocation(clang_getCursorLocation(cursor), &file, &line, nullptr, nullptr);
    return TakeString(clang_getFileName(file)) + ":" + std::to_string(line);
}

bool HasMarker(CXCursor cursor, std::string_view marker) {
    return std::ranges::count(MarkersOf(cursor), marker) > 0;
}

std::optional<std::string> GivenName(CXCursor cursor) {
    constexpr std::string_view Prefix = "name:";
    for (const std::string& marker : MarkersOf(cursor)) {
        if (marker.starts_with(Prefix)) {
            return marker.substr(Prefix.size());
        }
    }
    return std::nullopt;
}

bool IsPublic(CXCursor cursor) {
    return clang_getCXXAccessSpecifier(cursor) == CX_CXXPublic;
}

bool IsClass(CXCursor cursor) {
    return cursor.kind == CXCursor_ClassDecl || cursor.kind == CXCursor_StructDecl;
}

} // namespace Reflect
