/*
 * Maps each C++ type to one `Type` entry, chosen at compile time. The first call of `TypeOf<T>()`
 * runs `TypeMaker<T>::Make`, and the specialisation that fits T fills a shape with its kind and
 * with functions that work on untyped addresses. Composite types call `TypeOf` for their parts, so
 * asking for a list of maps makes the entries of the map, its key and its value too. A class
 * starts blank without a look at its fields, which ends that recursion even when it holds a list
 * of itself.
 */
#pragma once

#include "reflect/type.h"
#include "runtime/bytes.h"
#include "runtime/containers.h"
#include "runtime/event.h"

#include <array>
#include <deque>
#include <map>
#include <new>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine {

// A declaration is enough here, as the `Make` functions for these two are defined where the
// classes are complete.
class Steps;
class Value;

/// The registry's description of T. A class need only be declared.
template <class T>
const Type& TypeOf();

namespace Detail {

/// Sets the operations that every copyable type has.
template <class T>
TypeShape ValueShape(TypeShape shape) {
    static_assert(alignof(T) <= alignof(void*), "Scripts cannot hold an over-aligned value.");
    // Fields that the caller has set, such as kind and element, are kept; only those below are
    // overwritten.
    shape.size = sizeof(T);
    shape.isTrivial = std::is_trivially_copyable_v<T>;
    // `place` must be raw memory of at least `size` bytes. The parentheses clear plain values, so
    // a number starts at 0. `assign`, in contrast, needs a live value on both sides.
    shape.construct = [](void* place) { new (place) T(); };
    shape.destroy = [](void* value) { static_cast<T*>(value)->~T(); };
    shape.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    return shape;
}

template <class T>
Parameter ParameterOf() {
    using Referent = std::remove_reference_t<T>;
    // Const is stripped so that `const int&` and `int` share the entry of int; the passing mode
    // records the difference.
    const Type* type = &TypeOf<std::remove_const_t<Referent>>();
    if constexpr (!std::is_lvalue_reference_v<T>) {
        return {type, Parameter::ByValue};
    } else {
        // `const int&` gives ByConstReference and `int&` ByReference. An rvalue reference such as
        // `int&&` has already been taken as ByValue above.
        return {type, std::is_const_v<Referent> ? Parameter::ByConstReference : Parameter::ByReference};
    }
}

/// The result, then the parameters.
template <class... ResultAndParameters>
std::span<const Parameter> SignatureOf() {
    // Static, because shapes and methods keep a span over this array and do not copy it. The
    // result is entry 0, so a function with two parameters has three entries.
    static const Parameter signature[] = {ParameterOf<ResultAndParameters>()...};
    return signature;
}

Type& MakeNumberType(const TypeShape& shape, bool isCharacter);
Type& MakeReferenceType(TypeKind kind, const Type& target);
Type& MakeDelegateType(std::span<const Parameter> signature, const Type* untagged,
                       const std::type_info& tagPointer);
Type& MakeEventType(const Type& delegate);

/// Classes, records and enumerations start out blank; their generated registration fills them in.
template <class T>
struct TypeMaker {
    // Only this primary template has the constant. The specialisations lack it, which is how
    // `Marked` tells the two groups apart.
    static constexpr bool isMarked = true;
    static Type& Make() { return Type::Make(); }
};

template <class T>
    requires std::is_arithmetic_v<T>
struct TypeMaker<T> {
    static constexpr TypeKind Kind() {
        // Bool is an integral type as well, so it has to be tested before the integers.
        if (std::is_same_v<T, bool>) {
            return TypeKind::Bool;
        }
        if (std::is_integral_v<T>) {
            return TypeKind::Integer;
        }
        return std::is_same_v<T, float> ? TypeKind::Float : TypeKind::Double;
    }
    static Type& Make() {
        return MakeNumberType(ValueShape<T>({.kind = Kind(), .isSigned = std::is_signed_v<T>}),
                              std::is_same_v<T, char16_t>);
    }
};

// clang-format off
template <> struct TypeMaker<void> { static Type& Make(); };
// These declarations must be seen before the first use of such a type. Without them the primary
// template would be chosen, giving a blank entry and making the type count as `Marked`.
template <> struct TypeMaker<std::string> { static Type& Make(); };
template <> struct TypeMaker<std::string_view> { static Type& Make(); };
template <> struct TypeMaker<Bytes> { static Type& Make(); };
template <> struct TypeMaker<Value> { static Type& Make(); };
template <> struct TypeMaker<Steps> { static Type& Make(); };
// clang-format on

template <class T>
struct TypeMaker<Ref<T>> {
    // `Ref<const T>` and `Ref<T>` point at the same element, though each has an entry of its own.
    // T is only named, so a declared class will do.
    static Type& Make() { return MakeReferenceType(TypeKind::Ref, TypeOf<std::remove_const_t<T>>()); }
};

template <class T>
struct TypeMaker<Weak<T>> {
    static Type& Make() { return MakeReferenceType(TypeKind::Weak, TypeOf<std::remove_const_t<T>>()); }
};

template <class Result, class... Parameters, class Tag>
struct TypeMaker<Delegate<Result(Parameters...), Tag>> {
    static Type& Make() {
        // The twin has the same signature but no tag, so differently tagged delegates of one
        // signature share it as their element.
        const Type* untagged = std::is_void_v<Tag> ? nullptr : &TypeOf<Delegate<Result(Parameters...)>>();
        // `typeid` refuses an incomplete class but takes a pointer to one, so a tag need only be
        // declared.
        return MakeDelegateType(SignatureOf<Result, Parameters...>(), untagged, typeid(Tag*));
    }
};

template <class Signature, class Tag>
struct TypeMaker<Event<Signature, Tag>> {
    // The tag is passed on, so the event's element is the tagged delegate and not its twin.
    static Type& Make() { return MakeEventType(TypeOf<Delegate<Signature, Tag>>()); }
};

template <class T>
struct TypeMaker<std::optional<T>> {
    static std::optional<T>& Self(void* optional) { return *static_cast<std::optional<T>*>(optional); }
    // The count is 0 or 1 and the index is ignored. `at` needs a value to be present, so check the
    // count first. `insert` on a full optional replaces its value with a fresh T.
    static constexpr ListOperations Operations = {
        .count = [](const void* optional) -> std::size_t {
            // The const is cast away only to share `Self`; nothing is written.
            return Self(const_cast<void*>(optional)).has_value();
        },
        .at = [](void* optional, std::size_t) -> void* { return &*Self(optional); },
        .insert = [](void* optional, std::size_t) { Self(optional) = T(); },
        .erase = [](void* optional, std::size_t) { Self(optional).reset(); },
    };
    static Type& Make() {
        return Type::Make(ValueShape<std::optional<T>>(
            {.kind = TypeKind::Optional, .element = &TypeOf<T>(), .list = &Operations}));
    }
};

template <class List, bool IsVariadic = false>
struct ListTypeMaker {
    static List& Self(void* list) { return *static_cast<List*>(list); }
    static ListOperations MakeOperations() {
        ListOperations operations = {
            .count = [](const void* list) { return static_cast<const List*>(list)->size(); },
            .at = [](void* list, std::size_t index) -> void* { return &Self(list)[index]; },
        };
        // `std::array` has no `clear`, so its `insert` and `erase` keep the null that the
        // initialiser above gives them. Test for null before calling either.
        if constexpr (requires(List list) { list.clear(); }) {
            operations.insert = [](void* list, std::size_t index) {
                // Puts a default element before `index`; an index equal to the count appends.
                // Addresses got from `at` earlier may no longer hold afterwards.
                Self(list).emplace(Self(list).begin() + index);
            };
            operations.erase = [](void* list, std::size_t index) {
                // Here the index must be below the count, as the end cannot be erased.
                Self(list).erase(Self(list).begin() + index);
            };
        }
        return operations;
    }
    static Type& Make() {
        // The shape keeps only a pointer to this table, so it has to outlive the call.
        static const ListOperations operations = MakeOperations();
        return Type::Make(ValueShape<List>({.kind = TypeKind::List,
                                            .isVariadic = IsVariadic,
                                            .element = &TypeOf<typename List::value_type>(),
                                            .list = &operations}));
    }
};

template <class Map>
struct MapTypeMaker {
    using Key = typename Map::key_type;
    static Map& Self(void* map) { return *static_cast<Map*>(map); }
    // The address must be that of a real `Key`. With `std::string` keys, passing the address of a
    // `std::string_view` would misread memory; convert it first.
    static const Key& KeyAt(const void* key) { return *static_cast<const Key*>(key); }
    static void ForEach(void* map, const MapOperations::Visitor& visit) {
        // The visitor may change values in place but must not add or erase entries, since the loop
        // still holds an iterator into the map.
        for (auto& [key, value] : Self(map)) {
            visit(&key, &value);
        }
    }
    static void* Find(void* map, const void* key) {
        const auto found = Self(map).find(KeyAt(key));
        // Null means that the key is absent. Unlike `findOrAdd`, this leaves the map as it was.
        return found == Self(map).end() ? nullptr : &found->second;
    }
    // `findOrAdd` uses `operator[]`, so a missing key is added with a default value and the result
    // is not null. For the standard maps, erasing an absent key does nothing.
    static constexpr MapOperations Operations = {
        .count = [](const void* map) { return static_cast<const Map*>(map)->size(); },
        .forEach = ForEach,
        .find = Find,
        .findOrAdd = [](void* map, const void* key) -> void* { return &Self(map)[KeyAt(key)]; },
        .erase = [](void* map, const void* key) { Self(map).erase(KeyAt(key)); },
    };
    static Type& Make() {
        return Type::Make(ValueShape<Map>({.kind = TypeKind::Map,
                                           .element = &TypeOf<typename Map::mapped_type>(),
                                           .key = &TypeOf<Key>(),
                                           .map = &Operations}));
    }
};

// clang-format off
template <class T> struct TypeMaker<std::vector<T>> : ListTypeMaker<std::vector<T>> {};
template <class T> struct TypeMaker<std::deque<T>> : ListTypeMaker<std::deque<T>> {};
template <class T, std::size_t N> struct TypeMaker<std::array<T, N>> : ListTypeMaker<std::array<T, N>> {};
// The one list marked variadic. `TypeBuilder::MakeMethod` reads that mark from a method's last
// parameter.
template <class T> struct TypeMaker<Params<T>> : ListTypeMaker<Params<T>, true> {};
// The pack takes in the comparator and allocator too, so maps with their own ordering also match.
template <class... T> struct TypeMaker<std::map<T...>> : MapTypeMaker<std::map<T...>> {};
template <class... T> struct TypeMaker<std::unordered_map<T...>> : MapTypeMaker<std::unordered_map<T...>> {};
template <class... T> struct TypeMaker<OrderedMap<T...>> : MapTypeMaker<OrderedMap<T...>> {};
// clang-format on

} // namespace Detail

/// A class, record, interface or enumeration that its marker registers. T need only be declared.
template <class T>
concept Marked = requires { requires Detail::TypeMaker<T>::isMarked; };

template <class T>
const Type& TypeOf() {
    // Initialised once, on the first call, even when threads race for it. That also lets
    // registrations that run before main() use it in any order, and lets types be compared by
    // address.
    static const Type& type = Detail::TypeMaker<T>::Make();
    return type;
}

} // namespace Engine
