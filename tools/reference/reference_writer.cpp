/*
 * Turns the type registry, and the header comments looked up through ApiDocs, into Markdown pages
 * and an index. WriteReference takes the grouped types, and for each module ModulePage makes one
 * Names, which shortens type names for that page, and lends it to a TypeSection for each type. A
 * TypeSection writes heading, summary and comment, then either an enumeration's values or a table
 * whose rows are gathered first. Comments and code pass through Cell or Code on their way into a
 * table, so that a bar in them does not split the row. A page is built as one string and written
 * whole.
 */
#include "reference_writer.h"

#include "api_docs.h"
#include "api_modules.h"
#include "reflect/member.h"
#include "reflect/type.h"
#include "runtime/errors.h"
#include "runtime/text.h"

#include <map>

namespace Reference {
namespace {

using namespace Engine;
using Kind = ApiDocs::Kind;

constexpr std::string_view IndexPage = "index.md";

// The index takes its link targets from here and WriteReference its file names, so the two agree.
// The global module's name has parentheses, which a Markdown link target uses as its own
// delimiters, so it becomes "global.md"; "ZqFrame" becomes "ZqFrame.md".
std::string PageOf(const std::string& module) {
    return (module == Global ? std::string("global") : module) + ".md";
}

/// A type's name as a script writes it on the page of `module`: the full name, less the module itself or the
/// `Runtime` of the basic types.
class Names {
public:
    explicit Names(std::string module) : _module(std::move(module)) {}

    // Peels the wrappers by recursion and shortens the name at the core, so a list of optional
    // "Runtime.X" reads "List<X?>".
    std::string Of(const Type& type) const {
        switch (type.Kind()) {
        case TypeKind::Ref:
        case TypeKind::Weak:
        case TypeKind::Event:
            // These wrappers leave no trace in the name. An event is still told apart, by the word
            // "event" that AddRows puts before it.
            return Of(type.Element());
        case TypeKind::Optional:
            return Of(type.Element()) + "?";
        case TypeKind::List:
            // A variadic list stands for trailing arguments, so it reads "X..." rather than
            // "List<X>".
            return type.Shape().isVariadic ? Of(type.Element()) + "..." : "List<" + Of(type.Element()) + ">";
        case TypeKind::Map:
            return "Map<" + Of(*type.Shape().key) + ", " + Of(type.Element()) + ">";
        case TypeKind::Delegate:
            // A full name that starts with "Delegate<" is only a spelling of the signature, so it
            // is written anew with shortened names. A delegate with a name of its own keeps that
            // name.
            return type.FullName().starts_with("Delegate<") ? OfSignature(type.Shape().signature)
                                                            : Shortened(type.FullName());
        default:
            return Shortened(type.FullName());
        }
    }

    /// "Type1 name1, out Type2 name2", with the names where the header gives them.
    std::string OfParameters(std::span<const Parameter> parameters,
                             std::span<const ApiDocs::Parameter> named = {}) const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const Parameter& parameter = parameters[i];
            std::string text = (IsOut(parameter) ? "out " : "") + Of(*parameter.type);
            // The header's names may be fewer than the parameters, or empty for an unnamed one;
            // the type then stands alone.
            if (i < named.size() && !named[i].name.empty()) {
                text += " " + std::string(named[i].name);
            }
            names.push_back(std::move(text));
        }
        return Join(names, ", ");
    }

private:
    // The first entry is the result and the rest are the parameters, so the signature must not be
    // empty: entries R, A and B give "Delegate<R(A, B)>".
    std::string OfSignature(std::span<const Parameter> signature) const {
        return "Delegate<" + Of(*signature[0].type) + "(" + OfParameters(signature.subspan(1)) + ")>";
    }

    std::string Shortened(const std::string& full) const {
        constexpr std::string_view Basic = "Runtime.";
        // The dot belongs to the prefix, so that the page of "Zq" does not cut into
        // "ZqFrame.Item". On the page of "ZqFrame", "ZqFrame.Item.Kind" becomes "Item.Kind".
        if (full.starts_with(_module + ".")) {
            return full.substr(_module.size() + 1);
        }
        // Only names directly in the basic namespace lose it: "Runtime.X" becomes "X", while
        // "Runtime.X.Y" has a second dot and stays whole, so that its inner namespace or outer
        // type still shows.
        if (full.starts_with(Basic) && full.find('.', Basic.size()) == std::string::npos) {
            return full.substr(Basic.size());
        }
        return full;
    }

    std::string _module;
};

/// Text for a table cell: a bar would end the cell, and an angle bracket outside code would open HTML.
std::string Cell(std::string_view text) {
    std::string cell;
    bool isCode = false;
    for (const char c : text) {
        // A backtick opens or closes a code span, and the state changes before the character is
        // tested. An angle bracket between two backticks thus stays bare, since a backslash there
        // would be shown, but a bar is escaped in both states because it splits the row even
        // inside code.
        isCode ^= c == '`';
        if (c == '|' || (c == '<' && !isCode)) {
            cell += '\\';
        }
        cell += c;
    }
    return cell;
}

/// Code in a table cell: only a bar needs its backslash there.
std::string Code(std::string_view text) {
    std::string code = "`";
    for (const char c : text) {
        if (c == '|') {
            code += '\\';
        }
        code += c;
    }
    return code + "`";
}

// The name is already marked as code, while the signature and the about text stay raw until Write
// wraps or escapes them. Escaping them earlier as well would double the backslashes.
struct Row {
    std::string name;
    std::string signature;
    std::string use;
    std::string about;
};

// One name can have several comments, such as those of a getter and its setter, and they share one
// cell.
std::string Joined(const std::vector<std::string_view>& comments) {
    std::string joined;
    for (const std::string_view comment : comments) {
        joined += (joined.empty() ? "" : " ") + std::string(comment);
    }
    return joined;
}

// Holds references to the type and to the page's Names, so it must not outlive either. ModulePage
// uses it as a temporary within one statement.
class TypeSection {
public:
    TypeSection(const Type& type, const Names& names) : _type(type), _names(names) {}

    std::string Write() const {
        std::string text = "## " + Code(Title()) + "\n\n" + Summary() + "\n\n";
        // A type's own comment is entered under the empty member name, hence the empty last
        // argument.
        if (const std::string_view about = ApiDocs::Find(_type.FullName(), Kind::Type, ""); !about.empty()) {
            text += Cell(about) + "\n\n";
        }
        // Enumerations end here, as their entries have a number instead of a signature and a use,
        // and so need a table of their own.
        if (_type.IsEnum()) {
            return text + Values();
        }
        // The rows are gathered before the table's head is written, so a type without public
        // members gets no empty table.
        std::vector<Row> rows;
        for (const Ref<Member>& member : _type.Members()) {
            if (member->IsPublic()) {
                AddRows(*member, rows);
            }
        }
        if (rows.empty()) {
            return text;
        }
        text += "| member | signature | use | about |\n| --- | --- | --- | --- |\n";
        for (const Row& row : rows) {
            text += "| " + row.name + " | " + Code(row.signature) + " | " + row.use + " | " +
                    Cell(row.about) + " |\n";
        }
        return text + "\n";
    }

private:
    std::string Title() const { return _names.Of(_type); }

    // Gives a line such as "*class* · base `A` · implements `B`, `C`", where a missing base or an
    // empty interface list leaves out its part.
    std::string Summary() const {
        std::string summary = "*" + KindName() + "*";
        if (const TypeRef base = _type.BaseType()) {
            summary += " · base " + Code(_names.Of(*base));
        }
        std::vector<std::string> interfaces;
        for (const TypeRef& interface : _type.GetInterfaces()) {
            interfaces.push_back(Code(_names.Of(*interface)));
        }
        if (!interfaces.empty()) {
            summary += " · implements " + Join(interfaces, ", ");
        }
        return summary;
    }

    std::string KindName() const {
        switch (_type.Kind()) {
        case TypeKind::Interface:
            return "interface";
        case TypeKind::Static:
            return "static class";
        case TypeKind::Record:
            return "record, copied when passed";
        case TypeKind::Enum:
            return "enumeration";
        default:
            return "class";
        }
    }

    std::string Values() const {
        std::string text = "| value | number | about |\n| --- | --- | --- |\n";
        for (const EnumEntry& entry : _type.EnumEntries()) {
            text += "| " + Code(entry.name) + " | " + std::to_string(entry.number) + " | " +
                    Cell(ApiDocs::Find(_type.FullName(), Kind::EnumEntry, entry.name)) + " |\n";
        }
        return text + "\n";
    }

    // Methods and constructors add one row for each overload, the other kinds a single row.
    void AddRows(const Member& member, std::vector<Row>& rows) const {
        const std::string name = Code(member.Name());
        // Only fields, properties and events use this prefix. AddOverloads asks each overload for
        // itself whether it is static.
        const std::string prefix = member.IsStatic() ? "static " : "";
        switch (member.Kind()) {
        case MemberKind::Constructor:
            return AddOverloads(member, Kind::Constructor, "construct", rows);
        case MemberKind::Method:
            return AddOverloads(member, Kind::Method, {}, rows);
        case MemberKind::Property:
        case MemberKind::Field: {
            const Kind kind = member.Kind() == MemberKind::Property ? Kind::Property : Kind::Field;
            // Getter and setter have an entry each under the same name, so their comments are
            // looked up together and joined.
            rows.push_back({name, prefix + _names.Of(member.ValueType()) + " " + std::string(member.Name()),
                            Access(member), Joined(Comments(kind, member))});
            return;
        }
        case MemberKind::Event:
            // The comment table has no kind for events: an event is declared as a field and its
            // comment is entered as one.
            rows.push_back(
                {name, prefix + "event " + _names.Of(member.ValueType()) + " " + std::string(member.Name()),
                 "add (+), remove (-)", Joined(Comments(Kind::Field, member))});
            return;
        case MemberKind::NestedType:
            // The comment comes from the nested type's own entry, so this row and that type's
            // section say the same.
            rows.push_back({name, "type " + _names.Of(member.ValueType()), "nested type",
                            std::string(ApiDocs::Find(member.ValueType().FullName(), Kind::Type, ""))});
            return;
        }
    }

    std::vector<std::string_view> Comments(Kind kind, const Member& member) const {
        return ApiDocs::FindAll(_type.FullName(), kind, member.Name());
    }

    static std::string Access(const Member& member) {
        if (member.CanRead() && member.CanWrite()) {
            return "read, write";
        }
        // Takes it that a member which cannot be read can at least be written.
        return member.CanRead() ? "read only" : "write only";
    }

    /// A method's use says whether it is called with '.' or ':'; its about says which parameters a shorter
    /// form leaves out, with their defaults, and in which order out parameters come back.
    void AddOverloads(const Member& member, Kind kind, std::string_view use, std::vector<Row>& rows) const {
        // The place among the overloads links a method to its comment and parameter names. It has
        // to count in the order in which the generated entries were numbered, which is declaration
        // order with the shorter forms included, or texts land on the wrong overload.
        int overload = 0;
        for (const Ref<Method>& method : member.Overloads()) {
            const std::vector<ApiDocs::Parameter> named =
                ApiDocs::FindParameters(_type.FullName(), kind, member.Name(), overload);
            std::string signature =
                std::string(member.Name()) + "(" + _names.OfParameters(method->Parameters(), named) + ")";
            // A constructor shows neither a result nor "static", only its name and parameters.
            if (kind == Kind::Method) {
                signature = (method->IsStatic() ? "static " : "") + _names.Of(*method->Result().type) + " " +
                            signature;
            }
            // The count goes up here, once a round, after FindParameters has used the same number
            // above.
            std::string about(ApiDocs::Find(_type.FullName(), kind, member.Name(), overload++));
            const auto addSentence = [&about](const std::string& sentence) {
                about += (about.empty() ? "" : " ") + sentence;
            };
            // With one parameter "count = 1" left out, the sentence ends in "defaults: `count =
            // 1`."; when no names are known it ends after "defaults".
            if (method->UsesDefaults()) {
                addSentence("The parameters left out take their defaults" + LeftOut(*method, named) + ".");
            }
            if (const std::string results = Results(*method, named); !results.empty()) {
                addSentence("Gives back " + results + ".");
            }
            const std::string how = kind == Kind::Method
                                        ? (method->IsStatic() ? "call with `.`" : "call with `:`")
                                        : std::string(use);
            rows.push_back({Code(member.Name()), std::move(signature), how, std::move(about)});
        }
    }

    /// ": `name = default`, ..." for the parameters past those that the form takes.
    static std::string LeftOut(const Method& method, std::span<const ApiDocs::Parameter> named) {
        std::vector<std::string> left;
        // The entry of a shorter form still lists the parameters of the full one, so those past
        // the form's own count are the ones left out: a form that takes 1 of 3 gives the second
        // and the third.
        for (std::size_t i = method.Parameters().size(); i < named.size(); ++i) {
            left.push_back("`" + std::string(named[i].name) + " = " + ScriptDefault(named[i].byDefault) +
                           "`");
        }
        return left.empty() ? "" : ": " + Join(left, ", ");
    }

    /// The values that a call with out parameters answers, in order; empty for one without.
    std::string Results(const Method& method, std::span<const ApiDocs::Parameter> named) const {
        std::vector<std::string> results;
        const std::span<const Parameter> parameters = method.Parameters();
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (IsOut(parameters[i])) {
                const bool hasName = i < named.size() && !named[i].name.empty();
                // An unnamed one is given by its place among the whole parameter list, counted
                // from 1, not by its place among the out parameters.
                results.push_back(hasName ? "`" + std::string(named[i].name) + "`"
                                          : "out parameter " + std::to_string(i + 1));
            }
        }
        // This has to come before the result is added, or a method without out parameters would
        // get a sentence about its plain result.
        if (results.empty()) {
            return {};
        }
        // A method with a result and two out parameters x and y gives "the result, then `x`, then
        // `y`"; a void one starts with x.
        if (method.Result().type->Kind() != TypeKind::Void) {
            results.insert(results.begin(), "the result");
        }
        return Join(results, ", then ");
    }

    const Type& _type;
    const Names& _names;
};

std::string ModulePage(const std::string& module, const std::vector<const Type*>& types) {
    // No full name starts with the label of the global module, so an empty name is passed instead,
    // and only the basic namespace is cut there.
    const Names names(module == Global ? std::string() : module);
    std::string page = "# Module " + Code(module) + "\n\n";
    std::vector<std::string> contents;
    for (const Type* type : types) {
        contents.push_back(Code(names.Of(*type)));
    }
    page += Join(contents, ", ") + "\n\n";
    for (const Type* type : types) {
        page += TypeSection(*type, names).Write();
    }
    return page;
}

// The rows follow the map, and so the order of the module names.
std::string Index(const Modules& modules) {
    std::string page =
        "# Script API\n\n"
        "What scripts reach of the host, one page a module, written from the type registry. A class's "
        "members "
        "are listed in declaration order, its bases' members on the bases' pages. Overloads are tried in the "
        "order shown. An `out` parameter may be given a value or nil, and its value after the call comes "
        "back "
        "after the result. A property or field is read and written as `object.Name`, a method is called as "
        "`object:Name(...)` and a static member on the class table, and `New` makes an object.\n\n"
        "| module | types |\n| --- | --- |\n";
    for (const auto& [module, types] : modules) {
        page += "| [" + Code(module) + "](" + PageOf(module) + ") | " + std::to_string(types.size()) + " |\n";
    }
    return page;
}

} // namespace

// The folder and its missing parents are made first, since the pages are written straight into it.
// The index goes last: when a page cannot be written, WriteText throws, the earlier pages stay on
// disk and this run writes no index.
std::vector<std::string> WriteReference(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const Modules modules = GroupByModule();
    std::vector<std::string> pages;
    for (const auto& [module, types] : modules) {
        pages.push_back(PageOf(module));
        WriteText(folder / pages.back(), ModulePage(module, types));
    }
    pages.emplace_back(IndexPage);
    WriteText(folder / IndexPage, Index(modules));
    return pages;
}

} // namespace Reference
