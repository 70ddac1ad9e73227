#pragma once

#include <set>
#include <string>
#include <vector>

/// What one header declares for the registry.
namespace Reflect {

struct MemberModel {
    enum Kind { Constructor, Method, FriendOperator, Accessor, Field, NestedType, EnumEntry };

    Kind kind;
    std::string scriptName;
    std::string cppName;
    /// A result, a field's type or a nested type.
    std::string type;
    std::vector<std::string> parameters;
    /// The names and default arguments of every parameter of the declaration, as the header spells them; a
    /// shorter form that leaves the last ones out keeps them all. A default is empty where there is none.
    std::vector<std::string> parameterNames;
    std::vector<std::string> defaults;
    /// Names from `TypeBuilder::Flags`.
    std::set<std::string> flags;
    /// A method marked ZQ_LEAF, which scripts may call on the Lua compiler's own road.
    bool isLeaf = false;
    /// The method named by ZQ_LEAF_FORM, which makes the calls of this one that enter no Lua.
    std::string leafForm;
    /// The first paragraph of its documentation comment, on one line.
    std::string comment;
    /// "file:line" of the declaration.
    std::string place;
};

struct TypeModel {
    std::string scriptName;
    std::string cppName;
    bool isData = false;
    std::vector<MemberModel> members;
    std::string comment;
};

struct HeaderModel {
    std::vector<TypeModel> types;
    /// Classes that members use but that the header only declares. The linker checks that they are
    /// registered.
    std::set<std::string> declaredOnly;
    /// The files that the parse read, the header itself first and system headers left out, so that a
    /// build reruns the generator when any of them changes.
    std::vector<std::string> inputs;
    std::vector<std::string> errors;
    /// Faults that the build reports without failing.
    std::vector<std::string> warnings;
};

} // namespace Reflect
