#include "registration_writer.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reflect {
namespace {

/// Defined by a type's registration and needed by every member that uses the type without seeing it.
std::string ProofSymbol(std::string cppName) {
    std::ranges::replace(cppName, ':', '_');
    return "ZQ_CLASS_marker_of_" + cppName;
}

std::string FlagsOf(const MemberModel& member) {
    return member.flags.empty() ? "B::None" : fmt::format("B::{}", fmt::join(member.flags, " | B::"));
}

std::string TypeList(const std::string& first, const std::vector<std::string>& rest) {
    return rest.empty() ? first : fmt::format("{}, {}", first, fmt::join(rest, ", "));
}

std::string Access(const MemberModel& member) {
    if (member.kind == MemberModel::FriendOperator) {
        return member.cppName;
    }
    return (member.flags.contains("Static") ? "T::" : "static_cast<T*>(self)->") + member.cppName;
}

std::string Stub(const MemberModel& member) {
    std::vector<std::string> arguments;
    for (const std::string& parameter : member.parameters) {
        arguments.push_back(fmt::format("D::Argument<{}>(arguments[{}])", parameter, arguments.size()));
    }
    std::string call = fmt::format("{}({})", Access(member), fmt::join(arguments, ", "));
    if (member.type != "void") {
        call = fmt::format("D::Return<{}>(result, {})", member.type, call);
    }
    return fmt::format("[](void* self, void** arguments, void* result) {{ {}; }}", call);
}

/// The name that a leaf's mark gives when it enters Lua.
std::string LeafName(const TypeModel& type, const MemberModel& member) {
    return type.scriptName + "." + member.scriptName;
}

const char* AdderOf(const MemberModel& member) {
    return member.kind == MemberModel::Accessor ? "AddAccessor" : "AddMethod";
}

/// A method's registration: `locals` declare its stub, `stub`, and what `calls` uses; `calls` opens the
/// template of its Lua calls, whose last arguments are the class, whether the method is static and its
/// signature.
std::string WriteMethod(const MemberModel& member, const std::string& locals, const std::string& calls) {
    const std::string signature = TypeList(member.type, member.parameters);
    return fmt::format("{{\n"
                       "{}"
                       "        type.{}(\"{}\", {}, D::SignatureOf<{}>(), stub,\n"
                       "            {}, T, {}, {}>());\n"
                       "    }}",
                       locals, AdderOf(member), member.scriptName, FlagsOf(member), signature, calls,
                       member.flags.contains("Static"), signature);
}

/// The typed calls take the stub's type, so that they call the member directly.
std::string WriteFunction(const MemberModel& member) {
    return WriteMethod(member, fmt::format("        const auto stub = {};\n", Stub(member)),
                       "L::TypedCalls<decltype(stub)");
}

/// A leaf's stub raises its mark, and it also gets a C function for the compiler's own road.
std::string WriteLeafFunction(const TypeModel& type, const MemberModel& member) {
    const std::string locals =
        fmt::format("        const auto call = {};\n"
                    "        const auto stub = L::Fast::LeafStub<decltype(call), \"{}\">();\n",
                    Stub(member), LeafName(type, member));
    return WriteMethod(member, locals, "L::Fast::LeafCalls<decltype(stub)");
}

/// A method with a leaf form keeps its classic calls, and the form, called without an override's dispatch,
/// gets the C function for the compiler's own road.
std::string WriteFunctionWithLeafForm(const TypeModel& type, const MemberModel& member) {
    MemberModel form = member;
    form.cppName = member.flags.contains("Static") ? member.leafForm : "T::" + member.leafForm;
    form.type = "bool";
    const std::string locals =
        fmt::format("        const auto stub = {};\n"
                    "        const auto form = {};\n"
                    "        const auto leaf = L::Fast::LeafStub<decltype(form), \"{}\">();\n",
                    Stub(member), Stub(form), LeafName(type, member));
    return WriteMethod(member, locals, "L::Fast::LeafFormCalls<decltype(stub), decltype(leaf)");
}

/// A field that scripts see gets the C functions of the compiler's own road where its type allows them.
std::string WriteField(const TypeModel& type, const MemberModel& member) {
    const std::string locate = fmt::format("[](void* self) {{ return D::AddressOf(&{}); }}", Access(member));
    if (member.flags.contains("Static") || member.flags.contains("Private")) {
        return fmt::format("type.AddField(\"{}\", {}, Engine::TypeOf<{}>(), {});", member.scriptName,
                           FlagsOf(member), member.type, locate);
    }
    return fmt::format("{{\n"
                       "        const auto locate = {};\n"
                       "        type.AddField(\"{}\", {}, Engine::TypeOf<{}>(), locate,\n"
                       "            L::Fast::FieldCalls<decltype(locate), T, {}, \"{}\", {}>());\n"
                       "    }}",
                       locate, member.scriptName, FlagsOf(member), member.type, member.type,
                       LeafName(type, member), member.flags.contains("Const"));
}

std::string WriteMember(const TypeModel& type, const MemberModel& member) {
    switch (member.kind) {
    case MemberModel::Constructor:
        return fmt::format("type.AddConstructor<{}>({}, L::TypedEntry<{}>());",
                           TypeList("T", member.parameters), FlagsOf(member),
                           TypeList("B::Made<T>", member.parameters));
    case MemberModel::Field:
        return WriteField(type, member);
    case MemberModel::NestedType:
        return fmt::format("type.AddNestedType(\"{}\", Engine::TypeOf<{}>());", member.scriptName,
                           member.type);
    case MemberModel::EnumEntry:
        return fmt::format("{{\"{}\", static_cast<std::int64_t>(T::{})}},", member.scriptName,
                           member.cppName);
    default:
        if (member.isLeaf) {
            return WriteLeafFunction(type, member);
        }
        return member.leafForm.empty() ? WriteFunction(member) : WriteFunctionWithLeafForm(type, member);
    }
}

std::string WriteType(const TypeModel& type) {
    std::string body;
    for (const MemberModel& member : type.members) {
        body += "    " + WriteMember(type, member) + "\n";
    }
    if (!type.members.empty() && type.members[0].kind == MemberModel::EnumEntry) {
        body = "    type.SetEnumEntries({\n" + body + "    });\n";
    }

    return fmt::format("\nextern const bool {0} = B::Register<{1}>(\"{2}\", {3}, [](B& type) {{\n"
                       "    using T [[maybe_unused]] = {1};\n"
                       "{4}}});\n",
                       ProofSymbol(type.cppName), type.cppName, type.scriptName, type.isData, body);
}

} // namespace

std::string WriteRegistration(const std::string& includePath, const HeaderModel& header) {
    std::string source = fmt::format("// Generated from {}.\n", includePath);
    if (header.types.empty()) {
        return source;
    }

    source += fmt::format("#include \"{}\"\n"
                          "#include \"lua/fast_calls.h\"\n"
                          "#include \"reflect/type_builder.h\"\n\n"
                          "#pragma clang diagnostic ignored \"-Wunused-parameter\"\n\n"
                          "using B = Engine::TypeBuilder;\n"
                          "namespace D = Engine::Detail;\n"
                          "namespace L = Engine::Lua;\n",
                          includePath);
    for (const TypeModel& type : header.types) {
        source += WriteType(type);
    }
    for (const std::string& name : header.declaredOnly) {
        source += fmt::format(
            "\nextern const bool {0};\n[[gnu::used]] static const bool* const needs_{0} = &{0};\n",
            ProofSymbol(name));
    }
    return source;
}

} // namespace Reflect
