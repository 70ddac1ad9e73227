#include "docs_writer.h"

#include <fmt/format.h>

#include <map>
#include <utility>

namespace Reflect {
namespace {

/// The member kind of the registry that a declaration becomes, as `Reference::ApiDocs::Kind` names it.
std::string_view KindOf(MemberModel::Kind kind) {
    switch (kind) {
    case MemberModel::Constructor:
        return "Constructor";
    case MemberModel::Method:
    case MemberModel::FriendOperator:
        return "Method";
    case MemberModel::Accessor:
        return "Property";
    case MemberModel::Field:
        return "Field";
    case MemberModel::NestedType:
        return "NestedType";
    case MemberModel::EnumEntry:
        return "EnumEntry";
    }
    return {};
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return quoted + '"';
}

/// One line a parameter: its name, then " = " and its default where it has one.
std::string ParametersOf(const MemberModel& member) {
    std::string lines;
    for (std::size_t i = 0; i < member.parameterNames.size(); ++i) {
        lines += (i == 0 ? "" : "\n") + member.parameterNames[i];
        if (i < member.defaults.size() && !member.defaults[i].empty()) {
            lines += " = " + member.defaults[i];
        }
    }
    return lines;
}

std::string WriteType(const TypeModel& type) {
    std::string lines;
    const auto add = [&](std::string_view kind, const std::string& name, int overload,
                         const std::string& text, const std::string& parameters) {
        if (!text.empty() || !parameters.empty()) {
            lines += fmt::format("    {{{}, K::{}, {}, {}, {}, {}}},\n", Quoted(type.scriptName), kind,
                                 Quoted(name), overload, Quoted(text), Quoted(parameters));
        }
    };
    add("Type", "", 0, type.comment, "");
    // The registry puts the overloads of one name and kind together in declaration order, each side of a
    // property included, so the place among them names the overload.
    std::map<std::pair<std::string_view, std::string>, int> overloads;
    for (const MemberModel& member : type.members) {
        const std::string name = member.kind == MemberModel::Constructor ? "New" : member.scriptName;
        const std::string_view kind = KindOf(member.kind);
        add(kind, name, overloads[{kind, name}]++, member.comment, ParametersOf(member));
    }
    return lines;
}

} // namespace

std::string WriteDocs(const std::string& includePath, const HeaderModel& header) {
    std::string entries;
    for (const TypeModel& type : header.types) {
        entries += WriteType(type);
    }
    std::string source = fmt::format("// Generated from {}.\n", includePath);
    if (entries.empty()) {
        return source;
    }
    return source + fmt::format("#include \"api_docs.h\"\n\n"
                                "using K = Reference::ApiDocs::Kind;\n\n"
                                "[[maybe_unused]] static const bool documented = Reference::ApiDocs::Add({{\n"
                                "{}}});\n",
                                entries);
}

} // namespace Reflect
