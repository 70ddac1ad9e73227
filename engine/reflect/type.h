#pragma once

#include "runtime/ref.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class Member;
class Method;
class Type;
class TypeBuilder;

enum class TypeKind : std::uint8_t {
    Unregistered,
    Void,
    Bool,
    Integer,
    Float,
    Double,
    String,
    StringView,
    Bytes,
    Enum,
    /// A struct that is copied.
    Record,
    /// A class derived from `Object`.
    Class,
    Interface,
    /// A class with nothing but static members.
    Static,
    Ref,
    Weak,
    Optional,
    List,
    Map,
    Delegate,
    Event,
    /// A `Value`.
    Any,
};

/// A parameter or result of a method or callback.
struct Parameter {
    enum Passing : std::uint8_t { ByValue, ByConstReference, ByReference };

    const Type* type = nullptr;
    Passing passing = ByValue;
};

/// Operations on a list or, as a list of at most one element, on an optional.
struct ListOperations {
    std::size_t (*count)(const void* list);
    void* (*at)(void* list, std::size_t index);
    /// These two are null for an array of fixed length.
    void (*insert)(void* list, std::size_t index);
    void (*erase)(void* list, std::size_t index);
};

struct MapOperations {
    using Visitor = std::function<void(const void* key, void* value)>;

    std::size_t (*count)(const void* map);
    void (*forEach)(void* map, const Visitor& visit);
    void* (*find)(void* map, const void* key);
    void* (*findOrAdd)(void* map, const void* key);
    void (*erase)(void* map, const void* key);
};

/// How values of a type are laid out and handled. Only what fits the kind is set.
struct TypeShape {
    TypeKind kind = TypeKind::Unregistered;
    std::uint32_t size = 0;
    bool isSigned = false;
    bool isTrivial = false;
    bool isVariadic = false;
    /// Marked with ZQ_DATA.
    bool isData = false;

    void (*construct)(void* place) = nullptr;
    void (*destroy)(void* value) = nullptr;
    void (*assign)(void* to, const void* from) = nullptr;

    /// What a reference points at, what a container holds, an event's delegate, a delegate's untagged twin.
    const Type* element = nullptr;
    const Type* key = nullptr;
    const ListOperations* list = nullptr;
    const MapOperations* map = nullptr;

    /// A delegate's result, then its parameters.
    std::span<const Parameter> signature;

    const std::type_info* runtimeClass = nullptr;
    Object* (*toObject)(void* address) = nullptr;
    void* (*fromObject)(Object* object) = nullptr;
};

struct EnumEntry {
    std::string_view name;
    std::int64_t number;
};

/// What the registry knows of one C++ type. Get it with `TypeOf<T>()`, `Type::Find` or `Object::GetType`.
/// Types live as long as the process and may be read from any thread.
class ZQ_CLASS ZQ_NAME("Runtime.Type") Type final : public Object {
public:
    /// The registered type with this dotted name, or none.
    static Ref<const Type> Find(std::string_view fullName);

    ZQ_PROPERTY std::string Name() const;
    ZQ_PROPERTY std::string FullName() const;
    /// Without the names of enclosing types.
    ZQ_PROPERTY std::string Namespace() const;
    ZQ_PROPERTY Ref<const Type> DeclaringType() const;
    /// The nearest registered base class.
    ZQ_PROPERTY Ref<const Type> BaseType() const;
    ZQ_PROPERTY bool IsEnum() const { return _shape.kind == TypeKind::Enum; }
    ZQ_PROPERTY bool IsInterface() const { return _shape.kind == TypeKind::Interface; }
    /// Numbers, booleans, enumerations and records.
    ZQ_PROPERTY bool IsValueType() const;

    /// Every interface that it implements, its bases' included.
    std::vector<Ref<const Type>> GetInterfaces() const;

    /// True for the type itself, its bases and its interfaces.
    bool IsA(const Type& other) const { return this == &other || DerivesFrom(other); }

    std::string ToString() const override { return FullName(); }

    ZQ_NATIVE TypeKind Kind() const { return _shape.kind; }
    ZQ_NATIVE const TypeShape& Shape() const { return _shape; }
    ZQ_NATIVE const Type& Element() const { return *_shape.element; }
    /// A class or an interface.
    ZQ_NATIVE bool IsObject() const { return Kind() == TypeKind::Class || Kind() == TypeKind::Interface; }
    /// False for a class without a marker, which is only known through its registered bases.
    ZQ_NATIVE bool IsRegistered() const { return _describe != nullptr; }

    /// Its own members, in declaration order. Marked private fields are among them.
    ZQ_NATIVE std::span<const Ref<Member>> Members() const;
    /// The public member of this name, here or in the nearest base that has one, else in an interface that it
    /// implements: an interface's event or field is the class's own. Null when there is none.
    ZQ_NATIVE const Member* FindMember(std::string_view name) const;
    /// The overloads of a method: its own, then those of its bases that it does not override.
    ZQ_NATIVE std::vector<const Method*> FindMethods(std::string_view name) const;
    ZQ_NATIVE std::vector<const Method*> Constructors() const;
    /// The fields that templates fill and cloning copies, those of the bases first.
    ZQ_NATIVE std::span<const Member* const> SavedFields() const;

    ZQ_NATIVE std::span<const EnumEntry> EnumEntries() const;
    ZQ_NATIVE std::optional<std::int64_t> FindEnumNumber(std::string_view name) const;

    /// A new object from the constructor without parameters. Throws when there is none.
    ZQ_NATIVE Ref<Object> CreateInstance() const;

    /// Every registered type, by name.
    ZQ_NATIVE static std::vector<const Type*> All();
    ZQ_NATIVE static const Type& OfRuntimeClass(const std::type_info& runtimeClass);

    /// A type that lives as long as the process. `TypeOf` makes each one once.
    ZQ_NATIVE static Type& Make(const TypeShape& shape = {}, std::string_view fullName = {});

private:
    friend class TypeBuilder;
    using Describer = void (*)(TypeBuilder&);

    Type() = default;

    static const Type& FindOrMakeClass(const std::type_info& runtimeClass);
    void Register(std::string_view fullName, const TypeShape& shape, Describer describe);
    bool DerivesFrom(const Type& other) const;
    const Member* FindOwnMember(std::string_view name) const;
    void ResolveBases() const;
    void CollectBases(const std::type_info& runtimeClass) const;
    void ResolveMembers() const;

    TypeShape _shape;
    std::string _fullName;
    Describer _describe = nullptr;

    mutable std::once_flag _basesOnce;
    mutable std::atomic<bool> _hasBases = false;
    /// Base classes, nearest first, mixed with interfaces.
    mutable std::vector<const Type*> _ancestors;

    mutable std::once_flag _membersOnce;
    mutable std::vector<Ref<Member>> _members;
    mutable std::vector<const Member*> _savedFields;
    mutable std::vector<EnumEntry> _enumEntries;
};

using TypeRef = Ref<const Type>;

} // namespace Engine
