/*
 * Lets binders read, write and call members they know only by name or descriptor. Name lookups go
 * through a per-class cache of public members, and the access functions then branch on the
 * member's kind. For methods, PickOverload chooses the overload by whether a value is to be
 * passed. The command lookups combine the same member list with the marks that a provider object
 * reports about itself.
 */
#include "ui/binding/reflection_ext.h"

#include "reflect/type_of.h"
#include "runtime/errors.h"
#include "ui/binding/object_regist_attribute.h"

namespace ZqPlugins {
namespace {

using Engine::MemberKind;

/// The overload that takes no parameters, else the first that takes one.
const Engine::Method* PickOverload(const Engine::Member& member, bool withArgument) {
    // The wanted count is one with an argument and zero without; the other of the two serves as
    // fallback. With overloads f() and f(a) and an argument to pass, f() is remembered first, then
    // f(a) is returned. Overloads with two or more parameters are never chosen, so the result can
    // be null.
    const Engine::Method* fallback = nullptr;
    for (const Engine::Ref<Engine::Method>& method : member.Overloads()) {
        const std::size_t count = method->Parameters().size();
        if (count == (withArgument ? 1u : 0u)) {
            return method.Get();
        }
        if (!fallback && count <= 1) {
            fallback = method.Get();
        }
    }
    return fallback;
}

[[noreturn]] void ThrowKind(const Engine::Member& member) {
    throw Engine::InvalidCastError("not a method, property or field: " + member.ToString());
}

} // namespace

ReflectionCache::ReflectionCache(const Engine::Type& type) : _type(&type) {
    // The walk goes from the class up to its bases, so a derived member is listed before a base
    // member of the same name and GetMember finds the derived one.
    for (Engine::TypeRef level(&type); level; level = level->BaseType()) {
        for (const Engine::Ref<Engine::Member>& member : level->Members()) {
            if (member->IsPublic()) {
                _members.push_back(member.Get());
            }
        }
    }
}

Engine::Ref<ReflectionCache> ReflectionCache::Get(const Engine::Type& type) {
    static std::map<const Engine::Type*, Engine::Ref<ReflectionCache>> cache;
    // The key is the address of the type object, not its name. The map keeps its own reference to
    // each entry and never drops it.
    Engine::Ref<ReflectionCache>& entry = cache[&type];
    if (!entry) {
        entry = Engine::New<ReflectionCache>(type);
    }
    return entry;
}

const Engine::Member* ReflectionCache::GetMember(std::string_view name) const {
    for (const Engine::Member* member : _members) {
        if (member->Name() == name) {
            return member;
        }
    }
    return nullptr;
}

const std::vector<const Engine::Member*>& ReflectionExt::GetRuntimeMembers(const Engine::Type& type) {
    // The reference outlives the temporary handle because the cache still owns the entry.
    return ReflectionCache::Get(type)->Members();
}

const Engine::Member* ReflectionExt::GetRuntimeMember(const Engine::Type& type, std::string_view name) {
    return ReflectionCache::Get(type)->GetMember(name);
}

Engine::Value ReflectionExt::GetMemberValue(const Engine::Member& member, const Engine::Value& instance) {
    switch (member.Kind()) {
    case MemberKind::Method: {
        const Engine::Method* method = PickOverload(member, false);
        // PickOverload may fall back to a one-parameter method, which cannot be called here
        // without a value, so that case is refused along with null.
        if (!method || !method->Parameters().empty()) {
            throw Engine::ArgumentError("a method without parameters is needed: " + member.ToString());
        }
        return method->Call(instance, {});
    }
    case MemberKind::Property:
    case MemberKind::Field:
        return member.GetValue(instance);
    default:
        ThrowKind(member);
    }
}

Engine::Value ReflectionExt::GetMemberValue(const Engine::Ref<Engine::Object>& instance,
                                            const std::string& propertyName) {
    // A missing object and an unknown member name both give none instead of an error, so a caller
    // cannot tell them apart from a member whose value is none.
    if (!instance) {
        return {};
    }
    const Engine::Member* member = GetRuntimeMember(instance->GetType(), propertyName);
    return member ? GetMemberValue(*member, Engine::Value(instance)) : Engine::Value();
}

void ReflectionExt::SetMemberValue(const Engine::Member& member, const Engine::Value& instance,
                                   const Engine::Value& value) {
    switch (member.Kind()) {
    case MemberKind::Method: {
        const Engine::Method* method = PickOverload(member, true);
        if (!method) {
            throw Engine::ArgumentError("no overload to call: " + member.ToString());
        }
        const bool takesValue = !method->Parameters().empty();
        // The argument list is a pointer and a length: length 1 passes the value, length 0 calls a
        // parameterless method and drops it.
        method->Call(instance, {&value, takesValue ? 1u : 0u});
        return;
    }
    case MemberKind::Property:
    case MemberKind::Field:
        member.SetValue(instance, value);
        return;
    default:
        ThrowKind(member);
    }
}

const Engine::Type& ReflectionExt::GetMemberType(const Engine::Member& member) {
    switch (member.Kind()) {
    case MemberKind::Method: {
        // Unlike GetMemberValue, this accepts the one-parameter fallback, since only the result
        // type is read and nothing is called.
        const Engine::Method* method = PickOverload(member, false);
        if (!method) {
            ThrowKind(member);
        }
        return *method->Result().type;
    }
    case MemberKind::Property:
    case MemberKind::Field:
        return member.ValueType();
    default:
        ThrowKind(member);
    }
}

const Engine::Type* ReflectionExt::GetParamaterType(const Engine::Member* member) {
    if (!member) {
        return nullptr;
    }
    switch (member->Kind()) {
    case MemberKind::Method: {
        const Engine::Method* method = PickOverload(*member, true);
        // The fallback may take no parameters, so the list is checked before its first entry is
        // read.
        return method && !method->Parameters().empty() ? method->Parameters()[0].type : nullptr;
    }
    case MemberKind::Property:
    case MemberKind::Field:
        return &member->ValueType();
    default:
        return nullptr;
    }
}

bool ReflectionExt::HasAttribute(const Engine::Type& type) {
    // The mark is itself a type in the class's ancestry, which is why an ordinary IsA test also
    // finds it on bases.
    return type.IsA(Engine::TypeOf<ObjectRegistAttribute>());
}

const CmdAttribute* ReflectionExt::GetAttribute(const ICammandProvider& provider,
                                                const Engine::Member& member) {
    if (member.Kind() != MemberKind::Method) {
        return nullptr;
    }
    // Marks are matched by method name alone, so one mark covers all overloads, and the first
    // match wins when a name is marked twice.
    for (const CmdAttribute& mark : provider.CommandMarks()) {
        if (mark.MethodName == member.Name()) {
            return &mark;
        }
    }
    return nullptr;
}

bool ReflectionExt::HasAttribute(const ICammandProvider& provider, const Engine::Member& member) {
    return GetAttribute(provider, member) != nullptr;
}

const CmdAttribute* ReflectionExt::GetAttribute(const Engine::Ref<Engine::Object>& m,
                                                const std::string& memberName) {
    // Both lookups allow a null object, and the last line needs both results before it asks for
    // the mark.
    const auto* provider = m ? dynamic_cast<const ICammandProvider*>(m.Get()) : nullptr;
    const Engine::Member* member = m ? GetRuntimeMember(m->GetType(), memberName) : nullptr;
    return provider && member ? GetAttribute(*provider, *member) : nullptr;
}

std::vector<const Engine::Member*> ReflectionExt::CmdMembers(const Engine::Object& provider) {
    std::vector<const Engine::Member*> marked;
    const auto* commands = dynamic_cast<const ICammandProvider*>(&provider);
    if (!commands) {
        return marked;
    }
    // The list runs from the derived class to its bases, so a marked name that both declare
    // publicly appears once for each.
    for (const Engine::Member* member : GetRuntimeMembers(provider.GetType())) {
        if (HasAttribute(*commands, *member)) {
            marked.push_back(member);
        }
    }
    return marked;
}

} // namespace ZqPlugins
