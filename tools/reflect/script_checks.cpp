/*
 * Checks the members of one type for names and overloads that scripts could not use as declared.
 * CheckScriptNames walks the members once, sending setters and nested types to their own checks,
 * then compares the type's overloads with each other. Nothing is returned: findings are appended
 * to the header model, as errors for a setter without a readable getter or a name hidden by a
 * nested type, and as warnings for a form that can never be chosen. The tool's main stops before
 * writing any output when there are errors, while warnings are only printed. The type needs its
 * full member list beforehand, because the checks compare members with one another.
 */
#include "script_checks.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace Reflect {
namespace {

// Plain methods count as well as accessors, since a getter that was left unmarked is a Method in
// the model.
bool IsGetterLike(const MemberModel& member) {
    const bool isCallable = member.kind == MemberModel::Accessor || member.kind == MemberModel::Method;
    return isCallable && member.parameters.empty() && member.type != "void";
}

// A setter with no getter anywhere in the type is accepted as write-only. The error is raised only
// when a likely getter exists but is not an accessor of the same script name.
void CheckWriteOnly(const TypeModel& type, const MemberModel& setter, HeaderModel& header) {
    const auto isGetter = [&](const MemberModel& member) {
        return member.kind == MemberModel::Accessor && member.parameters.empty() &&
               member.scriptName == setter.scriptName;
    };
    if (std::ranges::any_of(type.members, isGetter)) {
        return;
    }
    // For the script name "Health" these are "GetHealth", "IsHealth" and "Health". They are
    // compared with C++ names, because an unmarked getter has no matching script property.
    const std::array names = {"Get" + setter.scriptName, "Is" + setter.scriptName, setter.scriptName};
    for (const MemberModel& member : type.members) {
        if (IsGetterLike(member) && std::ranges::find(names, member.cppName) != names.end()) {
            header.errors.push_back(fmt::format("{}: error: '{}' can be set from scripts but not read, while "
                                                "'{}' at {} reads it: mark that getter "
                                                "ZQ_PROPERTY",
                                                setter.place, setter.cppName, member.cppName, member.place));
            return;
        }
    }
}

void CheckNestedName(const TypeModel& type, const MemberModel& nested, HeaderModel& header) {
    for (const MemberModel& member : type.members) {
        // Accessors on instances are exempt from the clash; static accessors, methods and fields
        // are not.
        const bool isInstanceVariable =
            member.kind == MemberModel::Accessor && !member.flags.contains("Static");
        const bool isHidden = member.kind == MemberModel::Method || member.kind == MemberModel::Field ||
                              (member.kind == MemberModel::Accessor && !isInstanceVariable);
        if (isHidden && member.scriptName == nested.scriptName) {
            header.errors.push_back(fmt::format("{}: error: '{}' cannot be reached from scripts: the nested "
                                                "type '{}' at {} has its name (ZQ_NAME "
                                                "gives it another)",
                                                member.place, member.cppName, nested.scriptName,
                                                nested.place));
        }
    }
}

/// What a Lua value must be to fit a parameter: a number fits every numeric type, text or nil every text and
/// bytes. An out parameter, a `T&`, also takes nil. Integers and text are told apart from floats and bytes,
/// since a fraction goes to a later float form and text with a zero byte to a later bytes form.
std::string FitOf(std::string spelling) {
    // This has to be read before "const " is erased: "const int&" gives "integer", but "int&"
    // gives "integer or nil".
    const bool isOut = !spelling.starts_with("const ") && spelling.ends_with("&");
    if (spelling.starts_with("const ")) {
        spelling.erase(0, 6);
    }
    while (spelling.ends_with("&") || spelling.ends_with(" ")) {
        spelling.pop_back();
    }
    // The references are already stripped, so the recursive call cannot see an out parameter again
    // and ends after one level.
    if (isOut) {
        return FitOf(spelling) + " or nil";
    }
    static constexpr std::array<std::string_view, 10> Integers = {
        "int",           "unsigned int",       "short",       "unsigned short", "long",
        "unsigned long", "unsigned long long", "signed char", "unsigned char",  "long long"};
    static constexpr std::array<std::string_view, 2> Floats = {"float", "double"};
    static constexpr std::array<std::string_view, 2> Texts = {"std::basic_string<char>",
                                                              "std::basic_string_view<char>"};
    static constexpr std::array<std::string_view, 2> Bytes = {"Engine::Bytes", "std::vector<unsigned char>"};
    if (std::ranges::find(Integers, spelling) != Integers.end()) {
        return "integer";
    }
    if (std::ranges::find(Floats, spelling) != Floats.end()) {
        return "number";
    }
    if (std::ranges::find(Texts, spelling) != Texts.end()) {
        return "text";
    }
    if (std::ranges::find(Bytes, spelling) != Bytes.end()) {
        return "bytes";
    }
    // Any other type, such as a class or bool, stands for itself and fits only an equal spelling
    // or an earlier Engine::Value.
    return spelling;
}

/// The values that a script passes for a form, its object first.
std::vector<std::string> FitsOf(const TypeModel& type, const MemberModel& form) {
    std::vector<std::string> fits;
    // The object takes the first place, so an instance method without parameters compares equal to
    // a static one that takes the class by const reference.
    if (form.kind == MemberModel::Method && !form.flags.contains("Static")) {
        fits.push_back(type.cppName);
    }
    for (const std::string& parameter : form.parameters) {
        fits.push_back(FitOf(parameter));
    }
    return fits;
}

/// A float form takes every number that an integer form does, and a bytes form all text, but not the other
/// way round: the choice gives a fraction to the float form and text with a zero byte to the bytes form.
bool TakesEveryValueOf(const std::string& earlier, const std::string& later) {
    return earlier == later || earlier == "Engine::Value" || (earlier == "number" && later == "integer") ||
           (earlier == "bytes" && later == "text");
}

// Forms of different lengths never cover each other, and two forms without any values do.
bool TakesEveryCallOf(const std::vector<std::string>& earlier, const std::vector<std::string>& later) {
    return earlier.size() == later.size() && std::ranges::equal(earlier, later, TakesEveryValueOf);
}

bool IsVariadic(const MemberModel& form) {
    return !form.parameters.empty() && form.parameters.back().find("Engine::Params") != std::string::npos;
}

void CheckUnreachableForms(const TypeModel& type, HeaderModel& header) {
    std::vector<const MemberModel*> forms;
    for (const MemberModel& member : type.members) {
        if (member.kind == MemberModel::Method || member.kind == MemberModel::Constructor) {
            // The pointers stay valid because only the header's warnings grow while they are in
            // use.
            forms.push_back(&member);
        }
    }
    // Order decides the result: Set(float) before Set(int) compares "number" with "integer" and
    // warns about Set(int), while the reverse order gives no warning.
    for (std::size_t later = 0; later < forms.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            const MemberModel& first = *forms[earlier];
            const MemberModel& second = *forms[later];
            if (first.scriptName != second.scriptName || first.kind != second.kind || IsVariadic(first) ||
                !TakesEveryCallOf(FitsOf(type, first), FitsOf(type, second))) {
                continue;
            }
            const std::string name = second.kind == MemberModel::Constructor ? "New" : second.scriptName;
            header.warnings.push_back(fmt::format("{}: warning: the form {}({}) of {}.{} can never be chosen "
                                                  "from scripts: a call that fits it runs the form {}({}) at "
                                                  "{} instead",
                                                  second.place, name, fmt::join(second.parameters, ", "),
                                                  type.scriptName, name, name,
                                                  fmt::join(first.parameters, ", "), first.place));
            // Leaves only the inner loop, so each form gets at most one warning, naming the
            // earliest form that covers it.
            break;
        }
    }
}

} // namespace

void CheckScriptNames(const TypeModel& type, HeaderModel& header) {
    for (const MemberModel& member : type.members) {
        // An accessor with parameters is a setter; one without is a getter and needs no check of
        // its own.
        if (member.kind == MemberModel::Accessor && !member.parameters.empty()) {
            CheckWriteOnly(type, member, header);
        } else if (member.kind == MemberModel::NestedType) {
            CheckNestedName(type, member, header);
        }
    }
    CheckUnreachableForms(type, header);
}

} // namespace Reflect
