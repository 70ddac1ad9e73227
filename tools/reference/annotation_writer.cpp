/*
 * Turns the registry's types into Lua annotation text, one file a module. WriteAnnotations takes
 * the types grouped by module and has a TypeAnnotations write each one. That walks the public
 * members and joins what the registry knows (types, passing, overloads) with what ApiDocs knows
 * (comments, parameter names, defaults). The two are matched by the type's full name, the member's
 * kind and name and the place among the overloads, so both sides must count overloads alike. The
 * free functions settle how host types and names are spelled in Lua.
 */
#include "annotation_writer.h"

#include "api_docs.h"
#include "api_modules.h"
#include "runtime/text.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace Reference {
namespace {

using namespace Engine;
using Kind = ApiDocs::Kind;

// Takes the types that GroupByModule puts under Global; the other files are named after their
// module.
constexpr std::string_view GlobalFile = "global.lua";

// Whether Lua takes the name bare, as after a dot or as a parameter. Empty names, keywords and
// names that start with a digit fail, so "end" and "2D" do not pass while "_x2" does.
bool IsIdentifier(std::string_view name) {
    static const std::set<std::string_view> keywords = {
        "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
        "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while"};
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || keywords.contains(name)) {
        return false;
    }
    // The cast matters because the character functions are undefined for negative values, which a
    // plain char can hold.
    return std::ranges::all_of(
        name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

/// The Lua type that a script meets for a host type.
std::string LuaType(const Type& type) {
    switch (type.Kind()) {
    case TypeKind::Void:
        return "nil";
    case TypeKind::Bool:
        return "boolean";
    case TypeKind::Integer:
        return "integer";
    case TypeKind::Float:
    case TypeKind::Double:
        return "number";
    case TypeKind::String:
    case TypeKind::StringView:
    case TypeKind::Bytes:
        return "string";
    // Scripts see the object itself, so the reference wrapper leaves no trace in the type.
    case TypeKind::Ref:
    case TypeKind::Weak:
        return LuaType(type.Element());
    // The mark goes after the element's own spelling: an optional Float becomes "number?".
    case TypeKind::Optional:
        return LuaType(type.Element()) + "?";
    // A variadic list is spelled as one element, because the annotation for "..." gives the type
    // of each argument and not of the whole.
    case TypeKind::List:
        return type.Shape().isVariadic ? LuaType(type.Element()) : "Runtime.Collections.ArrayList";
    case TypeKind::Map:
        return "Runtime.Collections.Hashtable";
    case TypeKind::Delegate:
        return "function";
    case TypeKind::Enum:
    case TypeKind::Record:
    case TypeKind::Class:
    case TypeKind::Interface:
    case TypeKind::Static:
        return type.FullName();
    default:
        return "any";
    }
}

/// A parameter's type as a caller may give it: a list or map also as a table.
std::string ArgumentType(const Type& type) {
    // Looks through an optional, so that an optional list takes a table too:
    // "Runtime.Collections.ArrayList?|table". A variadic list is left out, since its values are
    // given one by one.
    const TypeKind kind = type.Kind() == TypeKind::Optional ? type.Element().Kind() : type.Kind();
    if ((kind == TypeKind::List && !type.Shape().isVariadic) || kind == TypeKind::Map) {
        return LuaType(type) + "|table";
    }
    return LuaType(type);
}

/// "Owner.Name", or "Owner["name"]" for a name that Lua does not take after a dot.
std::string Path(const std::string& owner, std::string_view name) {
    return IsIdentifier(name) ? owner + "." + std::string(name) : owner + "[\"" + std::string(name) + "\"]";
}

/// A field's name in a `---@field` line.
std::string FieldName(std::string_view name) {
    return IsIdentifier(name) ? std::string(name) : "[\"" + std::string(name) + "\"]";
}

/// The comment of a member, as the lines that go before its annotations.
std::string CommentLines(std::string_view comment) {
    return comment.empty() ? "" : "---" + std::string(comment) + "\n";
}

// A registry parameter joined with its documentation. The pointer leads into the method's own
// parameter list, so it is good only while that method lives.
struct NamedParameter {
    std::string name;
    const Parameter* parameter;
    std::string byDefault;
};

// Writes the annotations of one type. It keeps a reference to the type, which must outlive it, and
// the full name, which is both the Lua path and the key into ApiDocs.
class TypeAnnotations {
public:
    explicit TypeAnnotations(const Type& type) : _type(type), _name(type.FullName()) {}

    // Fields and functions are gathered in separate strings because their places differ: field
    // lines must follow the class line directly, while functions are assigned into the type's
    // table and so come after the line that creates it.
    std::string Write() const {
        std::string text = CommentLines(ApiDocs::Find(_name, Kind::Type, "")) + "---@class " + _name;
        if (const TypeRef base = _type.BaseType()) {
            text += " : " + base->FullName();
        }
        text += "\n";
        std::string functions;
        // Each enumeration value is a field whose type is the enumeration itself, so that passing
        // it where that enumeration is expected checks out.
        if (_type.IsEnum()) {
            for (const EnumEntry& entry : _type.EnumEntries()) {
                text += "---@field " + FieldName(entry.name) + " " + _name + "\n";
            }
        }
        for (const Ref<Member>& member : _type.Members()) {
            if (member->IsPublic()) {
                Add(*member, text, functions);
            }
        }
        return text + _name + " = {}\n" + functions;
    }

private:
    // Appends a member to the text it belongs to: values and events to the fields, constructors
    // and methods to the functions.
    void Add(const Member& member, std::string& fields, std::string& functions) const {
        const std::string name(member.Name());
        switch (member.Kind()) {
        case MemberKind::Property:
        case MemberKind::Field: {
            const Kind kind = member.Kind() == MemberKind::Property ? Kind::Property : Kind::Field;
            // The two sides of a property can carry separate comments, and a field line has room
            // for one, so the first that is not empty is taken. A result reads "---@field width
            // number (read only) The width."
            const std::vector<std::string_view> comments = ApiDocs::FindAll(_name, kind, name);
            fields += "---@field " + FieldName(name) + " " + LuaType(member.ValueType()) + Access(member) +
                      (comments.empty() ? "" : " " + std::string(comments.front())) + "\n";
            return;
        }
        case MemberKind::Event:
            fields +=
                "---@field " + FieldName(name) + " any an event: add a function with +, take it off with -\n";
            return;
        case MemberKind::Constructor:
            functions += Function(member, Kind::Constructor);
            return;
        case MemberKind::Method:
            functions += Function(member, Kind::Method);
            return;
        // Adds nothing to its owner; a registered type gets a class of its own through
        // GroupByModule.
        case MemberKind::NestedType:
            return;
        }
    }

    static std::string Access(const Member& member) {
        if (member.CanRead() && member.CanWrite()) {
            return "";
        }
        return member.CanRead() ? " (read only)" : " (write only)";
    }

    /// The first form is the function; the others, but for the shorter ones that optional parameters cover,
    /// are its overloads.
    std::string Function(const Member& member, Kind kind) const {
        // The list must not be empty, as the first overload gives the function its parameters and
        // results.
        const std::span<const Ref<Method>> overloads = member.Overloads();
        const Method& first = *overloads.front();
        const std::vector<NamedParameter> parameters = Named(first, kind, member.Name(), 0);
        std::string text = "\n" + CommentLines(ApiDocs::Find(_name, kind, member.Name(), 0));
        std::vector<std::string> names;
        for (const NamedParameter& named : parameters) {
            const bool isVariadic = named.parameter->type->Shape().isVariadic;
            // An out parameter counts as optional because the caller gives nil for it. The
            // question mark is left off "...", which may match no arguments anyway.
            const bool isOptional = !named.byDefault.empty() || IsOut(*named.parameter);
            const std::string shown = isVariadic ? "..." : named.name;
            text += "---@param " + shown + (isOptional && !isVariadic ? "?" : "") + " " +
                    ArgumentType(*named.parameter->type) + ParameterNote(named) + "\n";
            names.push_back(shown);
        }
        text += Returns(first, kind, parameters);
        // The index counts the skipped forms as well, since it is also the overload number under
        // which ApiDocs keeps the names.
        for (std::size_t i = 1; i < overloads.size(); ++i) {
            if (!overloads[i]->UsesDefaults()) {
                text += "---@overload " +
                        FunctionType(*overloads[i], kind, member.Name(), static_cast<int>(i)) + "\n";
            }
        }
        // An instance method is declared with a colon, which gives it an implicit self. A static
        // method or a constructor uses a dot, and a constructor is always called New.
        const bool isMethod = kind == Kind::Method && !first.IsStatic();
        const std::string declared = isMethod && IsIdentifier(member.Name())
                                         ? _name + ":" + std::string(member.Name())
                                         : Path(_name, kind == Kind::Constructor ? "New" : member.Name());
        // Lua's function statement takes only plain names, so any other name is assigned by index.
        // There self must be spelled out: an instance method "end" with a parameter a becomes
        // T["end"] = function(self, a) end.
        if (IsIdentifier(kind == Kind::Constructor ? "New" : member.Name())) {
            return text + "function " + declared + "(" + Join(names, ", ") + ") end\n";
        }
        return text + declared + " = function(" +
               (isMethod ? "self" + std::string(names.empty() ? "" : ", ") : "") + Join(names, ", ") +
               ") end\n";
    }

    // Pairs each parameter of the method with its documentation by position. The documentation may
    // list more than a shorter form takes, so the method's own count rules.
    std::vector<NamedParameter> Named(const Method& method, Kind kind, std::string_view name,
                                      int overload) const {
        const std::vector<ApiDocs::Parameter> docs = ApiDocs::FindParameters(_name, kind, name, overload);
        std::vector<NamedParameter> named;
        const std::span<const Parameter> parameters = method.Parameters();
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            std::string given = i < docs.size() ? std::string(docs[i].name) : "";
            // Every parameter needs a name that Lua accepts: an unknown second one becomes "arg2",
            // and one called "end" becomes "end_".
            if (!IsIdentifier(given)) {
                given = given.empty() ? "arg" + std::to_string(i + 1) : given + "_";
            }
            named.push_back({given, &parameters[i], i < docs.size() ? std::string(docs[i].byDefault) : ""});
        }
        return named;
    }

    // The out note wins over a default, since nil is what the caller gives there either way.
    static std::string ParameterNote(const NamedParameter& named) {
        if (IsOut(*named.parameter)) {
            return " out: give nil; its value comes back after the result";
        }
        return named.byDefault.empty() ? "" : " default: " + ScriptDefault(named.byDefault);
    }

    // The line order is the order of the results: the return value first, then the out parameters
    // as declared. A method that returns Bool and has an out Integer named count gives "boolean",
    // then "integer count"; a Void method gives only the out lines.
    std::string Returns(const Method& method, Kind kind,
                        const std::vector<NamedParameter>& parameters) const {
        std::string text;
        if (kind == Kind::Constructor) {
            text += "---@return " + _name + "\n";
        } else if (method.Result().type->Kind() != TypeKind::Void) {
            text += "---@return " + LuaType(*method.Result().type) + "\n";
        }
        for (const NamedParameter& named : parameters) {
            if (IsOut(*named.parameter)) {
                text += "---@return " + LuaType(*named.parameter->type) + " " + named.name + "\n";
            }
        }
        return text;
    }

    /// "fun(self: T, a: A): R" for an overload.
    std::string FunctionType(const Method& method, Kind kind, std::string_view name, int overload) const {
        std::vector<std::string> parameters;
        // A function type has no colon form, so self is listed as an ordinary first parameter.
        if (kind == Kind::Method && !method.IsStatic()) {
            parameters.push_back("self: " + _name);
        }
        const std::vector<NamedParameter> named = Named(method, kind, name, overload);
        std::vector<std::string> results;
        for (const NamedParameter& parameter : named) {
            const bool isVariadic = parameter.parameter->type->Shape().isVariadic;
            parameters.push_back((isVariadic ? "..." : parameter.name) + ": " +
                                 ArgumentType(*parameter.parameter->type));
            if (IsOut(*parameter.parameter)) {
                results.push_back(LuaType(*parameter.parameter->type));
            }
        }
        // The out results are already in the list, so the main result is put in front of them to
        // keep the order that Returns uses.
        if (kind == Kind::Constructor) {
            results.insert(results.begin(), _name);
        } else if (method.Result().type->Kind() != TypeKind::Void) {
            results.insert(results.begin(), LuaType(*method.Result().type));
        }
        return "fun(" + Join(parameters, ", ") + ")" + (results.empty() ? "" : ": " + Join(results, ", "));
    }

    const Type& _type;
    std::string _name;
};

/// Lines that make the module's table and those above it, so that each file stands alone.
std::string ModuleTables(const std::string& module) {
    std::string text;
    std::string path;
    for (const std::string& part : Split(module, ".")) {
        path += (path.empty() ? "" : ".") + part;
        text += path + " = " + path + " or {}\n";
    }
    return text;
}

} // namespace

// Creates the folder if need be and writes over files of the same name. A failed write throws from
// WriteText, which leaves the modules after it unwritten.
std::vector<std::string> WriteAnnotations(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::vector<std::string> files;
    for (const auto& [module, types] : GroupByModule()) {
        const bool isGlobal = module == Global;
        std::string text =
            "---@meta\n-- The script API of module " + module + ", for a Lua language server.\n\n";
        // Global types have no module table to stand in, so none is made for them.
        text += isGlobal ? "" : ModuleTables(module);
        for (const Type* type : types) {
            text += "\n" + TypeAnnotations(*type).Write();
        }
        files.push_back(isGlobal ? std::string(GlobalFile) : module + ".lua");
        WriteText(folder / files.back(), text);
    }
    return files;
}

} // namespace Reference
