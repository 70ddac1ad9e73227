/*
 * Parses a header with libclang and turns its registered types into a HeaderModel. ReadHeader
 * collects the compiler's errors and the files read, and lets Reader walk the declarations only if
 * there were no errors. Reader goes through namespaces and classes, builds a TypeModel for each
 * registered type and sorts its members by kind; constructors, methods and operators end in
 * AddFunction, which also adds their shorter forms. Accessors are paired and names checked once a
 * type's members are complete. A broken rule does not stop the reading: it is added to the
 * header's errors, so one run reports many.
 */
#include "header_reader.h"

#include "cursor.h"
#include "script_checks.h"
#include "type_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace Reflect {
namespace {

// Counts the parameters of the full form, those with defaults included; 16 still pass.
constexpr std::size_t MaxParameters = 16;

/// The operators that scripts get, by symbol and number of operands. Others are left out.
const std::map<std::pair<std::string, int>, std::string> Metamethods = {
    {{"operator+", 2}, "__add"}, {{"operator-", 2}, "__sub"}, {{"operator*", 2}, "__mul"},
    {{"operator/", 2}, "__div"}, {{"operator-", 1}, "__unm"}, {{"operator==", 2}, "__eq"},
    {{"operator<", 2}, "__lt"},  {{"operator<=", 2}, "__le"},
};

// The character after the keyword decides, so a method called "operators" is an ordinary one. A
// conversion such as "operator bool" has a space there and counts as an operator, which
// AddOperator then leaves out for want of a metamethod.
bool IsOperator(const std::string& name) {
    constexpr std::string_view Keyword = "operator";
    return name.starts_with(Keyword) && name.size() > Keyword.size() && !std::isalnum(name[Keyword.size()]);
}

// Joins the enclosing scopes with dots, as in "ZqFrame.Item". A given name ends the climb and so
// stands for the whole path down to that scope: a type given "A.B" is "A.B" wherever it lies, and
// a type C inside it is "A.B.C".
std::string ScriptNameOfType(CXCursor declaration) {
    if (const auto given = GivenName(declaration)) {
        return *given;
    }
    const CXCursor scope = clang_getCursorSemanticParent(declaration);
    return scope.kind == CXCursor_TranslationUnit ? NameOf(declaration)
                                                  : ScriptNameOfType(scope) + "." + NameOf(declaration);
}

bool IsWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// The value of a number parameter's default that a constant names, as `TimeOut = DefaultTimeOut` does, since
/// a script writer cannot look the constant up.
std::optional<std::string> NumberOfNamedDefault(CXCursor parameter) {
    const CXTypeKind kind = clang_getCanonicalType(clang_getCursorType(parameter)).kind;
    // Relies on the order of libclang's type kinds, where the character, integer and floating
    // types lie between these two. Bool is left out, so that "true" does not turn into 1.
    const bool isNumber = kind > CXType_Bool && kind <= CXType_LongDouble;
    const std::vector<CXCursor> children = ChildrenOf(parameter);
    // Searched from the back, because expressions that belong to the parameter's type come before
    // its default.
    const auto expression = std::ranges::find_if(
        children.rbegin(), children.rend(), [](CXCursor child) { return clang_isExpression(child.kind); });
    if (!isNumber || expression == children.rend()) {
        return std::nullopt;
    }
    const CXCursorKind spelt = clang_getCursorKind(*expression);
    // A literal, with or without a sign, already tells the reader its value, so the header's
    // spelling is kept, hexadecimal digits and suffixes included.
    if (spelt == CXCursor_IntegerLiteral || spelt == CXCursor_FloatingLiteral ||
        spelt == CXCursor_UnaryOperator) {
        return std::nullopt;
    }
    const std::unique_ptr<void, decltype(&clang_EvalResult_dispose)> result(
        clang_Cursor_Evaluate(*expression), clang_EvalResult_dispose);
    if (!result) {
        return std::nullopt;
    }
    // With "DefaultTimeOut" a constant of 30, the answer is "30". A result that is neither whole
    // nor floating gives nothing, and the caller falls back on the spelling.
    switch (clang_EvalResult_getKind(result.get())) {
    case CXEval_Int:
        return std::to_string(clang_EvalResult_getAsLongLong(result.get()));
    case CXEval_Float:
        return fmt::format("{}", clang_EvalResult_getAsDouble(result.get()));
    default:
        return std::nullopt;
    }
}

/// A parameter's default argument as the header spells it, with a space only between words and after a comma;
/// empty when it has none. An expression among a parameter's children may also be part of its type, as the 4
/// of `array<int, 4>`, so the tokens after its `=` are what counts.
std::string DefaultArgumentOf(CXCursor parameter) {
    const CXTranslationUnit unit = clang_Cursor_getTranslationUnit(parameter);
    CXToken* tokens = nullptr;
    unsigned count = 0;
    clang_tokenize(unit, clang_getCursorExtent(parameter), &tokens, &count);
    std::string text;
    bool isAfterAssignment = false;
    for (unsigned i = 0; i < count; ++i) {
        const std::string token = TakeString(clang_getTokenSpelling(unit, tokens[i]));
        // Skips the type, the name and the first "=" itself. A later "=" is part of the default.
        if (!isAfterAssignment) {
            isAfterAssignment = token == "=";
            continue;
        }
        // Tokens come without the space between them, so "sizeof x" would otherwise become
        // "sizeofx". "A :: B" comes out as "A::B" and "{1,2}" as "{1, 2}".
        if (!text.empty() && IsWordCharacter(text.back()) && IsWordCharacter(token.front())) {
            text += ' ';
        }
        text += token;
        if (token == ",") {
            text += ' ';
        }
    }
    clang_disposeTokens(unit, tokens, count);
    return text.empty() ? text : NumberOfNamedDefault(parameter).value_or(text);
}

// An accessor without parameters is a getter; one with a parameter is a setter. The pointer leads
// into the member list and holds only until that list grows.
MemberModel* FindGetter(TypeModel& type, const std::string& name) {
    const auto found = std::ranges::find_if(type.members, [&](const MemberModel& member) {
        return member.kind == MemberModel::Accessor && member.parameters.empty() && member.scriptName == name;
    });
    return found == type.members.end() ? nullptr : &*found;
}

/// Gives the setter `SetFoo` the name of the getter `foo` when that starts in lower case, and the getter
/// `GetFoo` the name `Foo` of its setter: C++ cannot name a getter `Foo` beside a nested type `Foo`.
void PairAccessors(TypeModel& type) {
    // Needs the complete member list, as a getter may be declared after its setter. NameAccessor
    // has already cut "Set" from the setters: for "width" and "SetWidth" the setter "Width"
    // becomes "width", and for "GetKind" and "SetKind" the getter becomes "Kind". A setter that
    // finds no getter keeps its name and stands alone.
    for (MemberModel& setter : type.members) {
        if (setter.kind != MemberModel::Accessor || setter.parameters.empty() ||
            FindGetter(type, setter.scriptName)) {
            continue;
        }
        std::string lowered = setter.scriptName;
        lowered[0] = static_cast<char>(std::tolower(lowered[0]));
        if (FindGetter(type, lowered)) {
            setter.scriptName = lowered;
        } else if (MemberModel* getter = FindGetter(type, "Get" + setter.scriptName)) {
            getter->scriptName = setter.scriptName;
        }
    }
}

// Writes types and errors into the caller's HeaderModel, which has to outlive it.
class Reader {
public:
    explicit Reader(HeaderModel& header) : _header(header) {}

    // Used for the translation unit, for namespaces and, by ReadType, for classes, whose nested
    // types are found this way.
    void ReadScope(CXCursor scope) {
        for (const CXCursor child : ChildrenOf(scope)) {
            if (!IsInHeader(child)) {
                continue;
            }
            if (child.kind == CXCursor_Namespace) {
                ReadScope(child);
            } else if (IsTypeDefinition(child)) {
                ReadType(child);
            }
        }
    }

private:
    // The expansion location puts a declaration made by a macro where the macro is used. A plain
    // file location is then built from it for the main file test, and a cursor without a file is
    // not in the header.
    static bool IsInHeader(CXCursor cursor) {
        CXFile file = nullptr;
        unsigned offset = 0;
        clang_getExpansionLocation(clang_getCursorLocation(cursor), &file, nullptr, nullptr, &offset);
        const CXTranslationUnit unit = clang_Cursor_getTranslationUnit(cursor);
        return file && clang_Location_isFromMainFile(clang_getLocationForOffset(unit, file, offset));
    }

    // Forward declarations do not count, so a type is read once, where its body is. Class
    // templates have a cursor kind of their own and are not taken either.
    static bool IsTypeDefinition(CXCursor cursor) {
        return (IsClass(cursor) || cursor.kind == CXCursor_EnumDecl) && clang_isCursorDefinition(cursor);
    }

    void ReadType(CXCursor definition) {
        // Nested types are read first, and even when the class itself is not registered. They
        // therefore stand before their outer type in the header's list.
        if (IsClass(definition)) {
            ReadScope(definition);
        }
        if (!IsRegisteredType(definition)) {
            return;
        }

        TypeModel type = {.scriptName = ScriptNameOfType(definition),
                          .cppName = SpellingOf(clang_getCursorType(definition)),
                          .isData = HasMarker(definition, "data"),
                          .comment = BriefCommentOf(definition)};
        const std::vector<CXCursor> children = ChildrenOf(definition);
        // A class that declares no constructor has an implicit one without a cursor, so its entry
        // is made by hand. A declared one counts here even if it is later skipped, such as a copy
        // constructor, because C++ then gives no implicit default constructor.
        if (IsClass(definition) && std::ranges::count(children, CXCursor_Constructor, &CXCursor::kind) == 0) {
            type.members.push_back({.kind = MemberModel::Constructor});
        }
        for (const CXCursor child : children) {
            // Comes before the test for "native", since an override kept from scripts can still be
            // reached through its base's leaf member.
            CheckLeafOverride(child);
            if (!HasMarker(child, "native")) {
                ReadMember(child, type);
            }
        }
        // The pairing changes script names, so it has to run before the names are checked. The
        // type is moved into the header last, as the steps before still use it.
        PairAccessors(type);
        CheckScriptNames(type, _header);
        CheckTemplateBases(definition, children);
        _header.types.push_back(std::move(type));
    }

    /// The compiler's road calls a virtual leaf member through the object, so an override, even one that
    /// scripts do not see, makes the same promise and says so.
    void CheckLeafOverride(CXCursor method) {
        if (method.kind != CXCursor_CXXMethod || HasMarker(method, "leaf")) {
            return;
        }
        // libclang allocates this array, so the markers are read from it before it is released.
        CXCursor* overridden = nullptr;
        unsigned count = 0;
        clang_getOverriddenCursors(method, &overridden, &count);
        const bool overridesLeaf = std::any_of(overridden, overridden + count,
                                               [](CXCursor base) { return HasMarker(base, "leaf"); });
        clang_disposeOverriddenCursors(overridden);
        if (overridesLeaf) {
            _header.errors.push_back(PlaceOf(method) + ": error: '" + NameOf(method) +
                                     "' overrides a leaf member, which the compiler's road calls in its "
                                     "place; mark it ZQ_LEAF too, if it never enters Lua");
        }
    }

    /// A public member of a template base reaches scripts only where the class names it with `using` or
    /// declares it again, so one left out fails. One that overrides a member of a registered base is reached
    /// through that base. Other bases without a marker are the engine's own, kept from scripts.
    void CheckTemplateBases(CXCursor definition, const std::vector<CXCursor>& children) {
        // Holds the names of "using" declarations as well as of the class's own members, so either
        // satisfies the check. It goes by name alone: one "using" covers the overloads of that
        // name.
        std::set<std::string> named;
        for (const CXCursor child : children) {
            named.insert(NameOf(child));
        }
        for (const CXCursor base : TemplateBasesOf(definition)) {
            for (const CXCursor member : ChildrenOf(base)) {
                if (IsInheritedMember(member) && !named.contains(NameOf(member))) {
                    Fail(member, "it lies in the template " + NameOf(base) + "; name it with `using` in " +
                                     NameOf(definition));
                }
            }
        }
    }

    /// The templates without a marker that it inherits publicly, and theirs, as written.
    static std::vector<CXCursor> TemplateBasesOf(CXCursor definition) {
        std::vector<CXCursor> bases;
        for (const CXCursor child : ChildrenOf(definition)) {
            if (child.kind != CXCursor_CXXBaseSpecifier || !IsPublic(child)) {
                continue;
            }
            const CXCursor base =
                clang_getCursorDefinition(clang_getTypeDeclaration(clang_getCursorType(child)));
            // For a base such as "Base<Item>" this is the template "Base" itself, whose members
            // are visited as they are written there. It is null for a base that does not come from
            // a template.
            const CXCursor pattern = clang_getSpecializedCursorTemplate(base);
            if (clang_Cursor_isNull(pattern) || IsRegisteredType(base) ||
                clang_Location_isInSystemHeader(clang_getCursorLocation(pattern))) {
                // A base skipped here is not looked through either, so a template behind an
                // ordinary or registered base is not visited.
                continue;
            }
            bases.push_back(pattern);
            std::ranges::copy(TemplateBasesOf(pattern), std::back_inserter(bases));
        }
        return bases;
    }

    /// A member that overrides, even of a base that the template does not know yet, is reached where it was
    /// first declared.
    static bool IsInheritedMember(CXCursor member) {
        // Constructors, nested types and operators are not asked for; a class may leave those in
        // its template base unnamed.
        const bool isNamed = member.kind == CXCursor_FieldDecl || member.kind == CXCursor_VarDecl ||
                             (member.kind == CXCursor_CXXMethod && !IsOperator(NameOf(member)));
        if (!isNamed || !IsPublic(member) || HasMarker(member, "native")) {
            return false;
        }
        const auto overrides = [](CXCursor attribute) {
            return attribute.kind == CXCursor_CXXOverrideAttr || attribute.kind == CXCursor_CXXFinalAttr;
        };
        CXCursor* overridden = nullptr;
        unsigned count = 0;
        clang_getOverriddenCursors(member, &overridden, &count);
        clang_disposeOverriddenCursors(overridden);
        // The count covers overrides of bases that are known. In a template whose own base depends
        // on its parameter libclang finds none, and there the written "override" or "final" is the
        // only sign.
        return count == 0 && std::ranges::none_of(ChildrenOf(member), overrides);
    }

    // Enumeration values and friends are taken before the access test, which is meant for class
    // members. The "field" marker lets in a member that is not public; ReadField then flags it as
    // private.
    void ReadMember(CXCursor member, TypeModel& type) {
        if (member.kind == CXCursor_EnumConstantDecl) {
            type.members.push_back(Named(MemberModel::EnumEntry, member));
        } else if (member.kind == CXCursor_FriendDecl) {
            ReadFriend(member, type);
        } else if (IsPublic(member) || HasMarker(member, "field")) {
            ReadDeclaration(member, type);
        }
    }

    // Called for a class's own members and, through ReadUsing, for the targets of a "using"
    // declaration, so both follow the same rules.
    void ReadDeclaration(CXCursor member, TypeModel& type) {
        if (member.kind == CXCursor_Constructor) {
            ReadConstructor(member, type);
        } else if (member.kind == CXCursor_CXXMethod) {
            ReadMethod(member, type);
        } else if (member.kind == CXCursor_FieldDecl || member.kind == CXCursor_VarDecl) {
            ReadField(member, type);
        } else if (member.kind == CXCursor_UsingDeclaration) {
            ReadUsing(member, type);
        } else if (IsTypeDefinition(member) && IsRegisteredType(member)) {
            MemberModel& nested = type.members.emplace_back(Named(MemberModel::NestedType, member));
            // A given name may hold the whole path, but the member goes by its last part:
            // "ZqFrame.Item.Kind" becomes "Kind". Without a dot, rfind answers npos, adding 1
            // wraps to 0 and the name stays whole. The nested type's own members are read
            // separately, by way of ReadScope.
            nested.scriptName = nested.scriptName.substr(nested.scriptName.rfind('.') + 1);
            nested.type = SpellingOf(clang_getCursorType(member));
        }
    }

    /// `using Base::Name` registers inherited members here, which is how those of a template get in.
    void ReadUsing(CXCursor declaration, TypeModel& type) {
        const CXCursor overloads = clang_getCursorReferenced(declaration);
        std::vector<CXCursor> targets;
        for (unsigned i = 0; i < clang_getNumOverloadedDecls(overloads); ++i) {
            targets.push_back(clang_getOverloadedDecl(overloads, i));
        }
        // Puts the overloads back into the order of their source locations, because the order in
        // which members are added is the order in which overloads are registered and their
        // comments numbered.
        std::ranges::stable_sort(targets, {},
                                 [](CXCursor target) { return clang_getCursorLocation(target).int_data; });
        for (const CXCursor target : targets) {
            // An inherited constructor keeps the access it has in the base, whereas other members
            // take that of the "using" declaration. So only constructors have to be tested again.
            const bool isHiddenConstructor = target.kind == CXCursor_Constructor && !IsPublic(target);
            if (!HasMarker(target, "native") && !isHiddenConstructor) {
                ReadDeclaration(target, type);
            }
        }
    }

    // Copy and move constructors are not offered to scripts. The script name stays empty here; the
    // documentation writer enters constructors as "New".
    void ReadConstructor(CXCursor constructor, TypeModel& type) {
        if (clang_CXXConstructor_isCopyConstructor(constructor) ||
            clang_CXXConstructor_isMoveConstructor(constructor)) {
            return;
        }
        AddFunction(constructor, {.kind = MemberModel::Constructor}, type);
    }

    void ReadMethod(CXCursor method, TypeModel& type) {
        MemberModel model = Named(MemberModel::Method, method);
        if (clang_CXXMethod_isStatic(method)) {
            model.flags.insert("Static");
        }
        model.isLeaf = HasMarker(method, "leaf");
        // A member operator has its object as one operand that is not among the arguments, hence
        // the 1.
        if (IsOperator(model.cppName)) {
            return AddOperator(method, std::move(model), 1, type);
        }
        // Comes before AddFunction, which treats accessors differently from methods.
        if (IsPropertyAccessor(method)) {
            NameAccessor(method, model);
        }
        model.leafForm = MarkerValue(method, "leaf form").value_or("");
        if (!model.leafForm.empty() && (model.isLeaf || clang_CXXMethod_isVirtual(method))) {
            Fail(method,
                 "a method with a leaf form is no leaf itself, and not virtual, since the road calls the "
                 "form in place of any override");
        }
        AddFunction(method, std::move(model), type);
    }

    /// Marked, or an override of a marked accessor: an override stays part of the property it overrides.
    static bool IsPropertyAccessor(CXCursor method) {
        if (HasMarker(method, "property")) {
            return true;
        }
        // libclang gives the methods overridden directly, so the recursion climbs until it meets a
        // marked accessor or runs out of bases.
        CXCursor* overridden = nullptr;
        unsigned count = 0;
        clang_getOverriddenCursors(method, &overridden, &count);
        const bool overridesAccessor = std::any_of(overridden, overridden + count,
                                                   [](CXCursor base) { return IsPropertyAccessor(base); });
        clang_disposeOverriddenCursors(overridden);
        return overridesAccessor;
    }

    void NameAccessor(CXCursor method, MemberModel& model) {
        model.kind = MemberModel::Accessor;
        const int count = clang_Cursor_getNumArguments(method);
        // A getter keeps its own name, and a setter with a given name keeps that. Otherwise
        // "SetWidth" becomes "Width", which PairAccessors may still fit to its getter. Other
        // shapes are errors.
        if (count == 0 || (count == 1 && GivenName(method))) {
            return;
        }
        if (count == 1 && model.cppName.starts_with("Set")) {
            model.scriptName = model.cppName.substr(3);
        } else {
            Fail(method, "a property is a getter Name() or a setter SetName(value)");
        }
    }

    void ReadFriend(CXCursor declaration, TypeModel& type) {
        // A friend declaration wraps what it names, and only functions matter here, not befriended
        // classes. A friend function has no object, so it is static and its operands are all
        // arguments.
        for (const CXCursor function : ChildrenOf(declaration)) {
            if (function.kind != CXCursor_FunctionDecl || HasMarker(function, "native")) {
                continue;
            }
            MemberModel model = Named(MemberModel::FriendOperator, function);
            model.flags.insert("Static");
            AddOperator(function, std::move(model), 0, type);
        }
    }

    // The number of operands tells operators with the same symbol apart: a member "operator-"
    // without arguments has 0 + 1 operands and becomes "__unm", a friend with two has 2 + 0 and
    // becomes "__sub". A pair that is not in the table is left out without an error.
    void AddOperator(CXCursor function, MemberModel model, int implicitOperands, TypeModel& type) {
        const auto found =
            Metamethods.find({model.cppName, clang_Cursor_getNumArguments(function) + implicitOperands});
        if (found == Metamethods.end()) {
            return;
        }
        model.scriptName = found->second;
        AddFunction(function, std::move(model), type);
    }

    /// Adds the full form, then one shorter form for each default argument.
    void AddFunction(CXCursor function, MemberModel model, TypeModel& type) {
        // A deleted function can be named but not called, so it is not registered.
        if (clang_getCursorAvailability(function) == CXAvailability_NotAvailable) {
            return;
        }
        model.type = CheckedSpelling(function, clang_getCursorResultType(function));
        model.comment = BriefCommentOf(function);
        model.place = PlaceOf(function);
        // The types come from the canonical signature, with aliases resolved, while names and
        // defaults exist only on the parameter cursors. The three lists are filled together, so
        // one index fits them until the shorter forms are cut.
        const CXType signature = clang_getCanonicalType(clang_getCursorType(function));
        for (int i = 0; i < clang_getNumArgTypes(signature); ++i) {
            model.parameters.push_back(CheckedSpelling(function, clang_getArgType(signature, i)));
            const CXCursor parameter = clang_Cursor_getArgument(function, static_cast<unsigned>(i));
            model.parameterNames.push_back(NameOf(parameter));
            model.defaults.push_back(DefaultArgumentOf(parameter));
        }
        if (model.parameters.size() > MaxParameters) {
            Fail(function, "it has too many parameters");
        }

        type.members.push_back(model);
        model.flags.insert("UsesDefaults");
        // "f(int a, int b = 2, int c = 3)" is added with 3, 2 and 1 parameters; the loop stops at
        // "a", which has no default. Only the types are dropped: names and defaults keep their
        // full length, from which the reference tells what a form leaves out. Accessors get no
        // shorter forms, because a setter without its parameter would pass for a getter.
        while (model.kind != MemberModel::Accessor && !model.parameters.empty() &&
               !model.defaults[model.parameters.size() - 1].empty()) {
            model.parameters.pop_back();
            type.members.push_back(model);
        }
    }

    void ReadField(CXCursor field, TypeModel& type) {
        const CXType fieldType = clang_getCanonicalType(clang_getCursorType(field));
        MemberModel model = Named(MemberModel::Field, field);
        // The type is stored without its const, which travels as a flag instead.
        model.type = CheckedSpelling(field, clang_getUnqualifiedType(fieldType));
        // Inside a class, libclang gives a static data member as a variable rather than a field.
        if (field.kind == CXCursor_VarDecl) {
            model.flags.insert("Static");
        }
        // A const view passes, since scripts cannot assign to it. One that they could set would
        // point at text that it does not own.
        if (clang_isConstQualifiedType(fieldType)) {
            model.flags.insert("Const");
        } else if (model.type == "std::basic_string_view<char>") {
            Fail(field, "a view that a script sets would dangle");
        }
        if (fieldType.kind == CXType_LValueReference) {
            Fail(field, "it is a reference");
        }
        // A field that is not public gets this far only by its "field" marker, and the flag keeps
        // that known.
        if (!IsPublic(field) && HasMarker(field, "field")) {
            model.flags.insert("Private");
        }
        if (HasMarker(field, "transient")) {
            model.flags.insert("Transient");
        }
        type.members.push_back(std::move(model));
    }

    // Fills in what the kinds have in common. The C++ name is kept beside the script name, because
    // a given name changes only the latter and operators and setters are recognised by the former.
    static MemberModel Named(MemberModel::Kind kind, CXCursor member) {
        return {.kind = kind,
                .scriptName = GivenName(member).value_or(NameOf(member)),
                .cppName = NameOf(member),
                .comment = BriefCommentOf(member),
                .place = PlaceOf(member)};
    }

    // Answers the spelling even when the type is at fault, so the reading goes on and later faults
    // are reported too.
    std::string CheckedSpelling(CXCursor member, CXType type) {
        if (const std::string fault = FindFault(type, _header.declaredOnly); !fault.empty()) {
            Fail(member, fault);
        }
        return SpellingOf(type);
    }

    // Uses the "file:line: error:" form of compiler messages. For a member brought in by "using",
    // the place is that of its declaration in the base.
    void Fail(CXCursor member, const std::string& reason) {
        _header.errors.push_back(PlaceOf(member) + ": error: '" + NameOf(member) +
                                 "' cannot be registered: " + reason +
                                 " (ZQ_NATIVE keeps a member from scripts)");
    }

    HeaderModel& _header;
};

void CollectCompilerErrors(CXTranslationUnit unit, std::vector<std::string>& errors) {
    for (unsigned i = 0; i < clang_getNumDiagnostics(unit); ++i) {
        const CXDiagnostic diagnostic = clang_getDiagnostic(unit, i);
        // Warnings and notes are dropped, but their diagnostics have to be disposed of as well.
        if (clang_getDiagnosticSeverity(diagnostic) >= CXDiagnostic_Error) {
            errors.push_back(
                TakeString(clang_formatDiagnostic(diagnostic, clang_defaultDiagnosticDisplayOptions())));
        }
        clang_disposeDiagnostic(diagnostic);
    }
}

// Lists the files that the parse read, the header itself among them, but not system headers. The
// start of a file stands for the whole of it in that test. The callback captures nothing, so the
// unit and the list reach it as a pair behind the data pointer.
void CollectInputs(CXTranslationUnit unit, std::vector<std::string>& inputs) {
    const auto visit = [](CXFile file, CXSourceLocation*, unsigned, CXClientData data) {
        const auto& [unit, inputs] =
            *static_cast<std::pair<CXTranslationUnit, std::vector<std::string>*>*>(data);
        if (!clang_Location_isInSystemHeader(clang_getLocationForOffset(unit, file, 0))) {
            inputs->push_back(TakeString(clang_getFileName(file)));
        }
    };
    std::pair<CXTranslationUnit, std::vector<std::string>*> data(unit, &inputs);
    clang_getInclusions(unit, visit, &data);
}

} // namespace

HeaderModel ReadHeader(const std::string& path, std::span<const char* const> compilerFlags) {
    // The header is parsed as C++ with warnings off and ZQ_GENERATING defined. The caller's flags
    // follow, so they come after these on the command line.
    std::vector<const char*> flags = {"-xc++-header", "-DZQ_GENERATING", "-w"};
    flags.insert(flags.end(), compilerFlags.begin(), compilerFlags.end());

    // Declared before the unit so that it is destroyed after it: a translation unit has to be
    // disposed of before its index.
    const std::unique_ptr<void, decltype(&clang_disposeIndex)> index(clang_createIndex(1, 0),
                                                                     clang_disposeIndex);
    // Function bodies are skipped, since only declarations are read. The result can be null, which
    // is reported below as an error of the header.
    const std::unique_ptr<CXTranslationUnitImpl, decltype(&clang_disposeTranslationUnit)> unit(
        clang_parseTranslationUnit(index.get(), path.c_str(), flags.data(), static_cast<int>(flags.size()),
                                   nullptr, 0,
                                   CXTranslationUnit_SkipFunctionBodies | CXTranslationUnit_Incomplete),
        clang_disposeTranslationUnit);

    HeaderModel header;
    if (!unit) {
        header.errors.push_back(path + ": error: the header cannot be parsed");
        return header;
    }
    CollectCompilerErrors(unit.get(), header.errors);
    CollectInputs(unit.get(), header.inputs);
    // After a compiler error, types may be missing or only half known, and reading them would add
    // misleading faults. The list of inputs is filled in either case. The model holds copies of
    // the text, so it stays valid once unit and index are gone.
    if (header.errors.empty()) {
        Reader(header).ReadScope(clang_getTranslationUnitCursor(unit.get()));
    }
    return header;
}

} // namespace Reflect
