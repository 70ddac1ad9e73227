/*
 * Keeps the registry of run-time types and answers questions about their names, bases and members.
 * Registered types enter by name and by C++ class before main(), and a class met later without a
 * registration gets a bare Type on demand. Bases and members are worked out on first use, once per
 * type, under separate flags, because resolving members asks for the base type. Lookups then walk
 * from the type towards its bases, so that the nearest declaration wins.
 */
#include "reflect/type.h"

#include "reflect/member.h"
#include "reflect/type_builder.h"
#include "runtime/abi.h"
#include "runtime/errors.h"
#include "runtime/lifetime.h"
#include "runtime/text.h"

#include <algorithm>
#include <map>
#include <shared_mutex>
#include <unordered_map>

namespace Engine {
namespace {

struct Registry {
    /// Filled before main() and constant afterwards.
    std::map<std::string_view, const Type*> byName;

    // Guards `byClass`, which FindOrMakeClass may extend while other threads read it. `byName`
    // needs no lock once main() runs.
    std::shared_mutex mutex;
    std::unordered_map<const std::type_info*, const Type*> byClass;

    const Type* FindClass(const std::type_info& runtimeClass) {
        std::shared_lock lock(mutex);
        const auto found = byClass.find(&runtimeClass);
        return found == byClass.end() ? nullptr : found->second;
    }
};

std::string_view ScopeOf(std::string_view fullName) {
    // "Engine.Rigidbody" gives "Engine", and a name without a dot gives an empty scope.
    const std::size_t dot = fullName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fullName.substr(0, dot);
}

std::string DelegateName(std::span<const Parameter> signature) {
    std::vector<std::string> parameters;
    for (const Parameter& parameter : signature.subspan(1)) {
        parameters.push_back(parameter.type->FullName());
    }
    return "Delegate<" + signature[0].type->FullName() + "(" + Join(parameters, ", ") + ")>";
}

// Decides whether a field of this type belongs in SavedFields. Containers are judged by their
// element, so a list of delegates is left out as a delegate itself is. A map's key type is not
// looked at.
bool IsSaved(const Type& type) {
    switch (type.Kind()) {
    case TypeKind::Ref:
    case TypeKind::Weak: {
        // Looked up once, on the first reference type that is checked. Engine.EngineObject must be
        // registered by then, as the result is dereferenced below.
        static const TypeRef engineObject = Type::Find("Engine.EngineObject");
        const Type& target = type.Element();
        // A data object is saved only through a Ref, which owns it. A Weak must point at an engine
        // object.
        return target.IsA(*engineObject) || (type.Kind() == TypeKind::Ref && target.Shape().isData);
    }
    case TypeKind::Optional:
    case TypeKind::List:
    case TypeKind::Map:
        return IsSaved(type.Element());
    case TypeKind::Delegate:
    case TypeKind::StringView:
    case TypeKind::Any:
        return false;
    default:
        return !type.IsObject();
    }
}

} // namespace

Type& Type::Make(const TypeShape& shape, std::string_view fullName) {
    // Never freed, so references and pointers to a Type can be kept for the life of the process,
    // as the registry and the caches do.
    Type& type = *new Type;
    type._shape = shape;
    type._fullName = fullName;
    return type;
}

void Type::Register(std::string_view fullName, const TypeShape& shape, Describer describe) {
    _fullName = fullName;
    _shape = shape;
    _describe = describe;
    // The key is a view of this type's own `_fullName`, which is why the name is assigned first
    // and must not change afterwards.
    if (!Immortal<Registry>().byName.emplace(_fullName, this).second) {
        throw InvalidOperationError("Two types are registered as " + _fullName + ".");
    }
    Immortal<Registry>().byClass[shape.runtimeClass] = this;
}

TypeRef Type::Find(std::string_view fullName) {
    const auto& byName = Immortal<Registry>().byName;
    const auto found = byName.find(fullName);
    return found == byName.end() ? nullptr : found->second;
}

std::vector<const Type*> Type::All() {
    std::vector<const Type*> types;
    // The map is ordered by its keys, so the types come out sorted by full name.
    for (const auto& [name, type] : Immortal<Registry>().byName) {
        types.push_back(type);
    }
    return types;
}

const Type& Type::OfRuntimeClass(const std::type_info& runtimeClass) {
    // Asked on every crossing into a script, so recent answers are kept where no lock is needed.
    thread_local std::array<const Type*, 256> recent = {};
    // Each thread has 256 entries, chosen by the address of the type_info. With 8-byte pointers,
    // two classes whose addresses lie 2048 bytes apart share an entry.
    const Type*& cached =
        recent[reinterpret_cast<std::uintptr_t>(&runtimeClass) / sizeof(void*) % recent.size()];
    // An entry may hold another class that shares its place, so the class is compared before the
    // answer is used. A collision costs a new lookup, never a wrong type.
    if (!cached || cached->_shape.runtimeClass != &runtimeClass) {
        cached = &FindOrMakeClass(runtimeClass);
    }
    return *cached;
}

const Type& Type::FindOrMakeClass(const std::type_info& runtimeClass) {
    Registry& registry = Immortal<Registry>();
    if (const Type* known = registry.FindClass(runtimeClass)) {
        return *known;
    }

    // FindClass has released its shared lock by now. Taking this one while still holding that
    // would block forever.
    std::unique_lock lock(registry.mutex);
    const Type*& type = registry.byClass[&runtimeClass];
    // Checked again, since another thread may have added the class between the two locks. Without
    // this, one class could end up with two Type objects, and comparisons by address would fail.
    if (!type) {
        type = &Make({.kind = TypeKind::Class, .runtimeClass = &runtimeClass}, Abi::DottedName(runtimeClass));
    }
    return *type;
}

std::string Type::FullName() const {
    if (!_fullName.empty()) {
        return _fullName;
    }
    switch (Kind()) {
    case TypeKind::List:
        return "List<" + Element().FullName() + ">";
    case TypeKind::Map:
        return "Map<" + _shape.key->FullName() + ", " + Element().FullName() + ">";
    case TypeKind::Delegate:
        return DelegateName(_shape.signature);
    case TypeKind::Unregistered:
        return "(unregistered)";
    default:
        // Wrappers such as Ref, Weak and Optional read as the type they hold, so a full name does
        // not tell a Ref from its target.
        return Element().FullName();
    }
}

std::string Type::Name() const {
    // Comes first because these kinds may have no name of their own to cut.
    if (Kind() == TypeKind::Ref || Kind() == TypeKind::Weak) {
        return Element().Name();
    }
    const std::string_view scope = ScopeOf(_fullName);
    // The extra 1 skips the dot: for "Engine.Rigidbody" the scope has 6 characters and the name
    // starts at index 7. Built names such as those of lists have no scope and are given whole.
    return scope.empty() ? FullName() : _fullName.substr(scope.size() + 1);
}

std::string Type::Namespace() const {
    const TypeRef outer = DeclaringType();
    // A nested type asks the type around it, until the scope is no longer a registered type. If
    // "Engine.A" is registered, "Engine.A.B" answers "Engine", not "Engine.A".
    return outer ? outer->Namespace() : std::string(ScopeOf(_fullName));
}

TypeRef Type::DeclaringType() const {
    return Find(ScopeOf(_fullName));
}

bool Type::IsValueType() const {
    using enum TypeKind;
    return IndexOf(std::array{Bool, Integer, Float, Double, Enum, Record}, Kind()) >= 0;
}

TypeRef Type::BaseType() const {
    ResolveBases();
    // `_ancestors` lists a base before that base's own bases, so the first entry that is not an
    // interface is the nearest registered class.
    const auto base = std::ranges::find(_ancestors, false, &Type::IsInterface);
    return base == _ancestors.end() ? nullptr : *base;
}

std::vector<TypeRef> Type::GetInterfaces() const {
    ResolveBases();
    std::vector<TypeRef> interfaces;
    // Includes interfaces inherited through bases, not just those the class names itself.
    for (const Type* ancestor : _ancestors) {
        if (ancestor->IsInterface()) {
            interfaces.emplace_back(ancestor);
        }
    }
    return interfaces;
}

bool Type::DerivesFrom(const Type& other) const {
    // The acquire load pairs with the release store in ResolveBases: a thread that sees true also
    // sees the finished list and can skip call_once.
    if (!_hasBases.load(std::memory_order_acquire)) {
        ResolveBases();
    }
    // The list does not hold the type itself, so a type does not derive from itself here.
    for (const Type* ancestor : _ancestors) {
        if (ancestor == &other) {
            return true;
        }
    }
    return false;
}

void Type::ResolveBases() const {
    std::call_once(_basesOnce, [this] {
        if (Kind() == TypeKind::Delegate) {
            _ancestors = {&TypeOf<Callable>(), &TypeOf<Object>()};
        } else if (_shape.runtimeClass) {
            CollectBases(*_shape.runtimeClass);
        }
        // Has to stay last. Set any earlier, it would let DerivesFrom read the list while it is
        // still growing.
        _hasBases.store(true, std::memory_order_release);
    });
}

void Type::CollectBases(const std::type_info& runtimeClass) const {
    for (const std::type_info* base : Abi::DirectBases(runtimeClass)) {
        const Type* type = Immortal<Registry>().FindClass(*base);
        // The same base can be reached by several paths, as when two interfaces share one, and is
        // listed once.
        if (type && type->IsRegistered() && IndexOf(_ancestors, type) < 0) {
            _ancestors.push_back(type);
        }
        // Goes on through a base that was not listed. If A derives from an unregistered B and B
        // from a registered C, A still gets C as its base.
        CollectBases(*base);
    }
}

void Type::ResolveMembers() const {
    std::call_once(_membersOnce, [this] {
        if (_describe) {
            TypeBuilder builder(*this);
            // Runs inside call_once, so a describer must not ask for the members of the type it
            // describes: that call would wait for itself.
            _describe(builder);
        }
        if (const TypeRef base = BaseType()) {
            // Inherited fields come first, which resolves the whole chain of base classes on the
            // way. Each type has its own flag, so the nested call does not block.
            _savedFields.assign(base->SavedFields().begin(), base->SavedFields().end());
        }
        for (const Ref<Member>& member : _members) {
            // Does not ask for IsPublic, so marked private fields such as a body's mass are saved
            // too.
            if (member->IsStoredPerObject() && IsSaved(member->ValueType())) {
                _savedFields.push_back(member.Get());
            }
        }
    });
}

std::span<const Ref<Member>> Type::Members() const {
    ResolveMembers();
    return _members;
}

std::span<const Member* const> Type::SavedFields() const {
    ResolveMembers();
    return _savedFields;
}

std::span<const EnumEntry> Type::EnumEntries() const {
    ResolveMembers();
    return _enumEntries;
}

std::optional<std::int64_t> Type::FindEnumNumber(std::string_view name) const {
    const auto entries = EnumEntries();
    const auto found = std::ranges::find(entries, name, &EnumEntry::name);
    // An empty answer means an unknown name, which keeps it apart from an entry whose number is 0.
    return found == entries.end() ? std::nullopt : std::optional(found->number);
}

const Member* Type::FindOwnMember(std::string_view name) const {
    for (const Ref<Member>& member : Members()) {
        if (member->Name() == name && member->IsPublic() && member->Kind() != MemberKind::Constructor) {
            return member.Get();
        }
    }
    return nullptr;
}

const Member* Type::FindMember(std::string_view name) const {
    for (TypeRef type = this; type; type = type->BaseType()) {
        if (const Member* member = type->FindOwnMember(name)) {
            return member;
        }
    }
    ResolveBases();
    // Interfaces are tried only after the whole class chain, so a class's own member wins over one
    // of the same name in an interface.
    for (const Type* ancestor : _ancestors) {
        if (ancestor->IsInterface()) {
            if (const Member* member = ancestor->FindOwnMember(name)) {
                return member;
            }
        }
    }
    return nullptr;
}

// Gathers the overloads from the type and its base classes, nearest first. Unlike C++ name lookup,
// a method in a derived class hides only the base overloads with the same parameters. If the
// derived class has Hit(float) and the base Hit(float) and Hit(Vector3), the result is the derived
// Hit(float) and the base's Hit(Vector3).
std::vector<const Method*> Type::FindMethods(std::string_view name) const {
    std::vector<const Method*> methods;
    for (TypeRef type = this; type; type = type->BaseType()) {
        for (const Ref<Member>& member : type->Members()) {
            if (member->Kind() != MemberKind::Method || member->Name() != name) {
                continue;
            }
            for (const Ref<Method>& overload : member->Overloads()) {
                const auto overrides = [&](const Method* nearer) {
                    // Only a method from a nearer class counts as an override. Overloads of one
                    // class never displace each other.
                    return &nearer->DeclaringType() != type.Get() && nearer->HasSameParameters(*overload);
                };
                if (std::ranges::none_of(methods, overrides)) {
                    methods.push_back(overload.Get());
                }
            }
        }
    }
    return methods;
}

std::vector<const Method*> Type::Constructors() const {
    std::vector<const Method*> constructors;
    // Looks at the type's own members alone, since constructors are not inherited.
    for (const Ref<Member>& member : Members()) {
        if (member->Kind() != MemberKind::Constructor) {
            continue;
        }
        for (const Ref<Method>& overload : member->Overloads()) {
            constructors.push_back(overload.Get());
        }
    }
    return constructors;
}

Ref<Object> Type::CreateInstance() const {
    for (const Method* constructor : Constructors()) {
        // A constructor whose parameters all have defaults can serve as well, through its
        // registered shorter form without parameters.
        if (constructor->Parameters().empty()) {
            // The target stays empty because constructors count as static and Call ignores it.
            return constructor->Call({}, {}).AsObject();
        }
    }
    throw InvalidOperationError(FullName() + " has no registered constructor without parameters.");
}

} // namespace Engine
