/*
 * Decides whether scripts can handle a C++ type, giving an empty string for yes and otherwise the
 * reason as text. FindFault reduces a type to its canonical form and picks a check by kind; the
 * signature and template checks call back into it, so nested types are judged by the same rules.
 * The first fault found ends the search. Types with no visible definition pass, but their names
 * collect in the caller's `declaredOnly` set.
 */
#include "type_rules.h"

#include "cursor.h"

#include <map>

namespace Reflect {
namespace {

// Keys are canonical spellings, since aliases are resolved before the lookup. These names must
// match before the template check, which has no entry for `std::basic_string`.
const std::set<std::string> BuiltInClasses = {
    "std::basic_string<char>",
    "std::basic_string_view<char>",
    "Engine::Value",
    "Engine::Steps",
};

/// The templates that the registry knows, with the number of leading arguments that must be known too.
const std::map<std::string, unsigned> KnownTemplates = {
    {"Engine::Ref", 1},    {"Engine::Weak", 1},       {"Engine::Delegate", 1}, {"Engine::Event", 1},
    {"Engine::Params", 1}, {"Engine::OrderedMap", 2}, {"std::optional", 1},    {"std::vector", 1},
    {"std::deque", 1},     {"std::array", 1},         {"std::map", 2},         {"std::unordered_map", 2},
};

std::string FindSignatureFault(CXType signature, std::set<std::string>& declaredOnly) {
    std::string fault = FindFault(clang_getResultType(signature), declaredOnly);
    for (int i = 0; fault.empty() && i < clang_getNumArgTypes(signature); ++i) {
        fault = FindFault(clang_getArgType(signature, i), declaredOnly);
    }
    return fault;
}

// For `std::map<K, V>` the key is `std::map` and only arguments 0 and 1 are checked, so a
// defaulted comparator or allocator cannot cause a fault.
std::string FindTemplateFault(CXType type, const std::string& spelling, std::set<std::string>& declaredOnly) {
    const auto known = KnownTemplates.find(spelling.substr(0, spelling.find('<')));
    if (known == KnownTemplates.end() || spelling == "std::vector<bool>") {
        return "the registry does not know " + spelling;
    }

    std::string fault;
    for (unsigned i = 0; fault.empty() && i < known->second; ++i) {
        const CXType argument = clang_Type_getTemplateArgumentAsType(type, i);
        // Views need their own test here because FindFault accepts them as a built-in class.
        fault = SpellingOf(argument) == "std::basic_string_view<char>" ? "a container of views would dangle"
                                                                       : FindFault(argument, declaredOnly);
    }
    return fault;
}

std::string FindNamedTypeFault(CXType type, std::set<std::string>& declaredOnly) {
    const std::string spelling = SpellingOf(type);
    if (BuiltInClasses.contains(spelling)) {
        return {};
    }
    if (spelling.ends_with('>')) {
        return FindTemplateFault(type, spelling, declaredOnly);
    }

    const CXCursor definition = clang_getCursorDefinition(clang_getTypeDeclaration(type));
    if (clang_Cursor_isNull(definition)) {
        // Not a fault: a forward declaration has no body in which to look for a marker.
        declaredOnly.insert(spelling);
        return {};
    }
    return IsRegisteredType(definition) ? "" : spelling + " has no ZQ_CLASS or ZQ_ENUM marker";
}

} // namespace

bool IsRegisteredType(CXCursor declaration) {
    if (HasMarker(declaration, "class")) {
        return true;
    }
    const CXCursor outer = clang_getCursorSemanticParent(declaration);
    // The recursion climbs outwards, so every level between this type and the marked class must be
    // public, named and not marked native.
    return IsClass(outer) && IsPublic(declaration) && !HasMarker(declaration, "native") &&
           !clang_Cursor_isAnonymous(declaration) && IsRegisteredType(outer);
}

std::string FindFault(CXType written, std::set<std::string>& declaredOnly) {
    // `const std::string&` first matches as a reference; its pointee then loses the const here, so
    // the spelling equals the built-in entry.
    const CXType type = clang_getUnqualifiedType(clang_getCanonicalType(written));
    switch (type.kind) {
    case CXType_LValueReference:
        return FindFault(clang_getPointeeType(type), declaredOnly);
    case CXType_Pointer:
        return "a script could pass or be given a null " + SpellingOf(type) +
               "; use a reference, Ref or string_view";
    case CXType_FunctionProto:
        return FindSignatureFault(type, declaredOnly);
    case CXType_Record:
    case CXType_Enum:
        return FindNamedTypeFault(type, declaredOnly);
    default:
        // Relies on the order of libclang's enum: bool, character and integer kinds lie between
        // void and double, while long double comes after and is refused.
        const bool isPlain = type.kind >= CXType_Void && type.kind <= CXType_Double;
        return isPlain ? "" : "the registry does not know " + SpellingOf(type);
    }
}

} // namespace Reflect
