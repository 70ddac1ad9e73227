#include "lua_host/loaders/record_write_check.h"

#include "core/config/build.h"
#include "core/log/diagnostic.h"
#include "lua_host/loaders/lua_tokens.h"
#include "reflect/member.h"
#include "reflect/type.h"
#include "runtime/console.h"
#include "runtime/format.h"

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace LuaFramework {
namespace {

using Kind = LuaTokens::Kind;

/// The longest right side that the fix repeats; a longer one is written "...".
constexpr std::size_t LongestValue = 60;
/// The name of the record's local in the fix.
constexpr std::string_view CopyName = "p";

/// One link of a chain such as `s.Items[0].position.x`: the first name, a `.name` or `["name"]` key, any
/// other index, or a call.
struct Link {
    std::size_t firstToken;
    /// Empty for an index by an expression and for a call.
    std::string_view key;
    bool isCall = false;
};

struct Chain {
    std::vector<Link> links;
    /// The token after the chain.
    std::size_t end;
};

/// Whether a statement can start after the token at `index`: one ends there, or a block begins.
bool EndsStatement(const LuaTokens& tokens, std::size_t index) {
    const LuaTokens::Token& token = tokens[index];
    switch (token.kind) {
    case Kind::Name:
    case Kind::Number:
    case Kind::String:
        return true;
    case Kind::Keyword:
        for (const std::string_view word :
             {"do", "then", "else", "repeat", "end", "break", "nil", "true", "false"}) {
            if (token.text == word) {
                return true;
            }
        }
        return false;
    case Kind::Symbol:
        for (const std::string_view symbol : {";", ")", "]", "}", "::", "..."}) {
            if (token.text == symbol) {
                return true;
            }
        }
        return false;
    }
    return false;
}

bool IsBinaryOperator(const LuaTokens& tokens, std::size_t index) {
    for (const std::string_view op :
         {"+", "-", "*", "/", "%", "^", "..", "==", "~=", "<", "<=", ">", ">=", "and", "or"}) {
        if (tokens.Is(index, op)) {
            return true;
        }
    }
    return false;
}

bool IsUnaryOperator(const LuaTokens& tokens, std::size_t index) {
    return tokens.Is(index, "-") || tokens.Is(index, "not") || tokens.Is(index, "#");
}

/// The key of a string literal that is a plain name, as in `t["x"]`.
std::string_view NameInQuotes(const LuaTokens::Token& token) {
    if (token.kind != Kind::String || token.text.size() < 2 ||
        (token.text[0] != '"' && token.text[0] != '\'')) {
        return {};
    }
    const std::string_view inside = token.text.substr(1, token.text.size() - 2);
    const bool isName = !inside.empty() && std::ranges::all_of(inside, [](char c) {
        return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    return isName ? inside : std::string_view();
}

/// Past the bracket or block that opens at `index`, or `None` when it is never closed.
std::size_t PastCloser(const LuaTokens& tokens, std::size_t index) {
    const std::size_t closer = tokens.Closer(index);
    return closer == LuaTokens::None ? LuaTokens::None : closer + 1;
}

/// Past the arguments of a call at `index`, or `None` when there are none.
std::size_t PastArguments(const LuaTokens& tokens, std::size_t index) {
    if (tokens[index].kind == Kind::String) {
        return index + 1;
    }
    if (tokens.Is(index, "(") || tokens.Is(index, "{")) {
        return PastCloser(tokens, index);
    }
    return LuaTokens::None;
}

/// Reads the keys, indexes and calls that follow a prefix, from `index`. Answers the token after them.
std::size_t ReadLinks(const LuaTokens& tokens, std::size_t index, std::vector<Link>* links) {
    while (index < tokens.Count()) {
        Link link{index, {}};
        std::size_t next = LuaTokens::None;
        if ((tokens.Is(index, ".") || tokens.Is(index, ":")) && tokens[index + 1].kind == Kind::Name) {
            const bool isMethod = tokens.Is(index, ":");
            next = isMethod ? PastArguments(tokens, index + 2) : index + 2;
            link.key = isMethod ? std::string_view() : tokens[index + 1].text;
            link.isCall = isMethod;
        } else if (tokens.Is(index, "[")) {
            next = PastCloser(tokens, index);
            if (tokens.Closer(index) == index + 2) {
                link.key = NameInQuotes(tokens[index + 1]);
            }
        } else {
            next = PastArguments(tokens, index);
            link.isCall = true;
        }
        if (next == LuaTokens::None) {
            break;
        }
        if (links) {
            links->push_back(link);
        }
        index = next;
    }
    return index;
}

/// The chain that starts at `first`: a name, or an expression in brackets, such as `(o)`, whose link has no
/// key. Null where the brackets are never closed.
std::optional<Chain> ReadChain(const LuaTokens& tokens, std::size_t first) {
    const bool isBracketed = tokens.Is(first, "(");
    const std::size_t next = isBracketed ? PastCloser(tokens, first) : first + 1;
    if (next == LuaTokens::None) {
        return std::nullopt;
    }
    Chain chain;
    chain.links.push_back({first, isBracketed ? std::string_view() : tokens[first].text});
    chain.end = ReadLinks(tokens, next, &chain.links);
    return chain;
}

/// Whether a statement may start at the token `first`: a name after a statement's end, or a bracket that
/// cannot be the arguments of a call before it.
bool StartsStatement(const LuaTokens& tokens, std::size_t first) {
    const bool isBracket = tokens.Is(first, "(");
    if (tokens[first].kind != Kind::Name && !isBracket) {
        return false;
    }
    if (first == 0) {
        return true;
    }
    const std::size_t before = first - 1;
    const bool isCallable =
        tokens[before].kind == Kind::Name || tokens.Is(before, ")") || tokens.Is(before, "]");
    return EndsStatement(tokens, before) && !(isBracket && isCallable);
}

/// Past one expression that starts at `index`, or `index` itself when none starts there. Each token is read
/// once: a bracket or a function body is passed over through its closer.
std::size_t SkipExpression(const LuaTokens& tokens, std::size_t index) {
    const std::size_t start = index;
    while (true) {
        while (IsUnaryOperator(tokens, index)) {
            ++index;
        }
        const LuaTokens::Token& operand = tokens[index];
        std::size_t next = LuaTokens::None;
        if (tokens.Is(index, "function") || tokens.Is(index, "(") || tokens.Is(index, "{")) {
            next = PastCloser(tokens, index);
        } else if (operand.kind == Kind::Name || operand.kind == Kind::Number ||
                   operand.kind == Kind::String || tokens.Is(index, "nil") || tokens.Is(index, "true") ||
                   tokens.Is(index, "false") || tokens.Is(index, "...")) {
            next = index + 1;
        }
        if (next == LuaTokens::None) {
            return start;
        }
        index = ReadLinks(tokens, next, nullptr);
        if (!IsBinaryOperator(tokens, index)) {
            return index;
        }
        ++index;
    }
}

/// One statement `a, o.LocalPosition.x = 1, 7`.
struct Assignment {
    std::vector<Chain> targets;
    /// The first and last tokens of the right side, which is empty when the first is past the last.
    std::size_t firstValue;
    std::size_t lastValue;
};

/// The assignment whose first target starts at `first`, when there is one.
std::optional<Assignment> ReadAssignment(const LuaTokens& tokens, std::size_t first) {
    Assignment assignment;
    std::size_t index = first;
    while (true) {
        std::optional<Chain> target = ReadChain(tokens, index);
        if (!target) {
            return std::nullopt;
        }
        index = target->end;
        assignment.targets.push_back(std::move(*target));
        if (!tokens.Is(index, ",")) {
            break;
        }
        if (tokens[index + 1].kind != Kind::Name && !tokens.Is(index + 1, "(")) {
            return std::nullopt;
        }
        index += 1;
    }
    if (!tokens.Is(index, "=")) {
        return std::nullopt;
    }
    assignment.firstValue = index + 1;
    std::size_t end = SkipExpression(tokens, assignment.firstValue);
    while (end > assignment.firstValue && tokens.Is(end, ",")) {
        const std::size_t next = SkipExpression(tokens, end + 1);
        if (next == end + 1) {
            break;
        }
        end = next;
    }
    assignment.lastValue = end - 1;
    return assignment;
}

/// Where a chain's last link writes a field of a record member: the member's link, else none.
std::optional<std::size_t> RecordHolder(const Chain& chain, const RecordWriteCheck::FieldsByMember& fields) {
    const std::size_t count = chain.links.size();
    if (count < 3) {
        return std::nullopt;
    }
    const Link& field = chain.links[count - 1];
    const Link& member = chain.links[count - 2];
    if (field.isCall || field.key.empty() || member.isCall || member.key.empty()) {
        return std::nullopt;
    }
    const auto found = fields.find(member.key);
    if (found == fields.end() || !found->second.contains(field.key)) {
        return std::nullopt;
    }
    return count - 2;
}

std::string FixFor(const LuaTokens& tokens, const Assignment& assignment, std::size_t written,
                   std::size_t holderLink) {
    const Chain& target = assignment.targets[written];
    const std::string holder(
        tokens.Span(target.links.front().firstToken, target.links[holderLink + 1].firstToken - 1));
    const std::string_view field = target.links.back().key;

    std::string targets;
    for (std::size_t index = 0; index < assignment.targets.size(); ++index) {
        const Chain& chain = assignment.targets[index];
        targets += index == 0 ? "" : ", ";
        targets += index == written ? std::string(CopyName) + "." + std::string(field)
                                    : std::string(tokens.Span(chain.links.front().firstToken, chain.end - 1));
    }
    std::string_view value = "...";
    if (assignment.firstValue <= assignment.lastValue) {
        const std::string_view text = tokens.Span(assignment.firstValue, assignment.lastValue);
        if (text.size() <= LongestValue && text.find_first_of("\r\n") == std::string_view::npos) {
            value = text;
        }
    }
    const std::string copy(CopyName);
    return "local " + copy + " = " + holder + "; " + targets + " = " + std::string(value) + "; " + holder +
           " = " + copy;
}

/// A public field or property, which a script reads and writes by name.
bool IsPublicVariable(const Engine::Member& member) {
    const bool isVariable =
        member.Kind() == Engine::MemberKind::Field || member.Kind() == Engine::MemberKind::Property;
    return isVariable && member.IsPublic();
}

using NameSet = std::set<std::string, std::less<>>;

NameSet WritableFields(const Engine::Type& record) {
    NameSet fields;
    for (const Engine::Ref<Engine::Member>& member : record.Members()) {
        if (IsPublicVariable(*member) && !member->IsStatic() && member->CanWrite()) {
            fields.emplace(member->Name());
        }
    }
    return fields;
}

RecordWriteCheck::FieldsByMember FieldsOfRegisteredRecords() {
    std::map<const Engine::Type*, NameSet> fieldsOfRecord;
    RecordWriteCheck::FieldsByMember fieldsByMember;
    for (const Engine::Type* type : Engine::Type::All()) {
        for (const Engine::Ref<Engine::Member>& member : type->Members()) {
            const Engine::Type& record = member->ValueType();
            if (!IsPublicVariable(*member) || record.Kind() != Engine::TypeKind::Record) {
                continue;
            }
            auto found = fieldsOfRecord.find(&record);
            if (found == fieldsOfRecord.end()) {
                found = fieldsOfRecord.emplace(&record, WritableFields(record)).first;
            }
            fieldsByMember[std::string(member->Name())].insert(found->second.begin(), found->second.end());
        }
    }
    return fieldsByMember;
}

} // namespace

std::string RecordWriteCheck::Finding::Describe(std::string_view file) const {
    return Engine::Format("{0}:{1}: {2} changes only a copy of the record; write {3}", std::string(file),
                          line, target, fix);
}

RecordWriteCheck::RecordWriteCheck(FieldsByMember fieldsByMember)
    : _fieldsByMember(std::move(fieldsByMember)) {}

const RecordWriteCheck& RecordWriteCheck::Registered() {
    static const RecordWriteCheck check(FieldsOfRegisteredRecords());
    return check;
}

std::vector<RecordWriteCheck::Finding> RecordWriteCheck::Find(std::string_view source) const {
    const LuaTokens tokens(source);
    std::vector<Finding> findings;
    for (std::size_t first = 0; first < tokens.Count(); ++first) {
        if (!StartsStatement(tokens, first)) {
            continue;
        }
        const std::optional<Assignment> assignment = ReadAssignment(tokens, first);
        if (!assignment) {
            continue;
        }
        for (std::size_t written = 0; written < assignment->targets.size(); ++written) {
            const Chain& target = assignment->targets[written];
            const std::optional<std::size_t> holder = RecordHolder(target, _fieldsByMember);
            if (!holder) {
                continue;
            }
            const std::size_t firstToken = target.links.front().firstToken;
            findings.push_back({tokens[firstToken].line, std::string(tokens.Span(firstToken, target.end - 1)),
                                FixFor(tokens, *assignment, written, *holder)});
        }
    }
    return findings;
}

void RecordWriteCheck::WarnWhenLoaded(const std::string& file, std::string_view source) {
    if (ZqFrame::Build::mode() != ZqFrame::BuildMode::Dev) {
        return;
    }
    static std::mutex checkedLock;
    static std::set<std::pair<std::string, std::size_t>> checked;
    {
        const std::lock_guard lock(checkedLock);
        if (!checked.emplace(file, std::hash<std::string_view>()(source)).second) {
            return;
        }
    }
    for (const Finding& finding : Registered().Find(source)) {
        const std::string message = finding.Describe(file);
        ZqFrame::Diagnostic::Warn(message, true);
        Engine::Console::LogWarning(message);
    }
}

} // namespace LuaFramework
