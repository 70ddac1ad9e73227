/*
 * Wraps libclang's C calls so that callers get strings and vectors that they own. Text from
 * libclang passes through TakeString, which copies and frees it. Markers are the annotate
 * attributes of a declaration: HasMarker compares their whole text, MarkerValue reads what follows
 * a colon. No state is kept between calls.
 */
#include "cursor.h"

#include <algorithm>
#include <cctype>

namespace Reflect {
namespace {

// The spelling of an annotate attribute is its text. The check for attributes first spares a visit
// to the children of unmarked declarations.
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

/// libclang also gives an enumeration value the comment of the value before it, which ends in a comma rather
/// than in a semicolon. A value's own comment ends on the line before it or on its own line.
bool IsOwnComment(CXCursor cursor) {
    if (cursor.kind != CXCursor_EnumConstantDecl) {
        return true;
    }
    unsigned commentEnd = 0;
    unsigned valueStart = 0;
    clang_getExpansionLocation(clang_getRangeEnd(clang_Cursor_getCommentRange(cursor)), nullptr, &commentEnd,
                               nullptr, nullptr);
    clang_getExpansionLocation(clang_getRangeStart(clang_getCursorExtent(cursor)), nullptr, &valueStart,
                               nullptr, nullptr);
    return commentEnd + 1 >= valueStart;
}

} // namespace

// Takes over the string, which must not be used afterwards. The copy is made before the release,
// and a null text becomes empty.
std::string TakeString(CXString text) {
    const char* characters = clang_getCString(text);
    std::string copy = characters ? characters : "";
    clang_disposeString(text);
    return copy;
}

std::string NameOf(CXCursor cursor) {
    return TakeString(clang_getCursorSpelling(cursor));
}

// Gives the direct children only, in the order of the visit. The callback captures nothing, as a C
// function pointer requires, so the vector travels as client data.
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

std::string BriefCommentOf(CXCursor cursor) {
    if (!IsOwnComment(cursor)) {
        return {};
    }
    std::string brief;
    for (const char c : TakeString(clang_Cursor_getBriefCommentText(cursor))) {
        // The cast matters, since isspace is undefined for negative values and the bytes of UTF-8
        // text can be negative as char.
        const bool isSpace = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!isSpace) {
            brief += c;
        } else if (!brief.empty() && brief.back() != ' ') {
            brief += ' ';
        }
    }
    if (!brief.empty() && brief.back() == ' ') {
        brief.pop_back();
    }
    return brief;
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

std::optional<std::string> MarkerValue(CXCursor cursor, std::string_view marker) {
    // With the colon in the prefix, "leaf" does not match "leaf form:NAME". The first match wins.
    const std::string prefix = std::string(marker) + ":";
    for (const std::string& given : MarkersOf(cursor)) {
        if (given.starts_with(prefix)) {
            return given.substr(prefix.size());
        }
    }
    return std::nullopt;
}

std::optional<std::string> GivenName(CXCursor cursor) {
    return MarkerValue(cursor, "name");
}

bool IsPublic(CXCursor cursor) {
    return clang_getCXXAccessSpecifier(cursor) == CX_CXXPublic;
}

bool IsClass(CXCursor cursor) {
    return cursor.kind == CXCursor_ClassDecl || cursor.kind == CXCursor_StructDecl;
}

} // namespace Reflect
