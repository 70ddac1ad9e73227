/*
 * Turns C++ types, constructors and member signatures into entries that can be used without
 * knowing the static types. `Register` works out a shape from T at compile time and stores it,
 * with a describe function, in the entry that `TypeOf<T>()` holds. That function is handed a
 * builder and calls the Add functions on it. Calls go through stubs that take an array of argument
 * addresses and write their result to a given place, which `Construct` and `Detail::Return` do.
 */
#pragma once

#include "reflect/member.h"
#include "reflect/type_of.h"

#include <initializer_list>

namespace Engine {

/// What the generated registration calls. Nothing else needs it.
///
/// Before main() only a type's name and shape are entered; its members are listed when first asked for.
class TypeBuilder {
public:
    // Each flag is a bit of its own, so they combine with `|`: a private constant field has 4 | 8
    // = 12.
    enum Flags : unsigned { None = 0, Static = 1, UsesDefaults = 2, Const = 4, Private = 8, Transient = 16 };
    using Signature = std::span<const Parameter>;

    explicit TypeBuilder(const Type& type) : _type(type) {}

    template <class T>
    static bool Register(std::string_view fullName, bool isData, void (*describe)(TypeBuilder&)) {
        TypeShape shape = ShapeOf<T>();
        shape.runtimeClass = &typeid(T);
        shape.isData = isData;
        // `TypeMaker<T>::Make` gives a plain `Type&` and only `TypeOf` adds the const that is cast
        // away here.
        const_cast<Type&>(TypeOf<T>()).Register(fullName, shape, describe);
        return true;
    }

    /// What a constructor of T gives.
    template <class T>
    using Made = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T>;

    template <class T, class... Parameters>
    void AddConstructor(unsigned flags, Method::LuaCalls lua = {}) {
        // A constructor that T cannot be built with, as when T is abstract or the constructor is
        // deleted or private, is left out at compile time without an error.
        if constexpr (std::is_constructible_v<T, Parameters...> && !IsStaticClass<T>) {
            // Static, because no object exists yet: the stub ignores its first argument and hands
            // the new object back as the result.
            AddOverload(
                MemberKind::Constructor, "New", flags | Static, Detail::SignatureOf<Made<T>, Parameters...>(),
                [](void*, void** arguments, void* result) {
                    Construct<T, Parameters...>(arguments, result, std::index_sequence_for<Parameters...>());
                },
                lua);
        }
    }

    void AddMethod(std::string_view name, unsigned flags, Signature signature, Method::Stub stub,
                   Method::LuaCalls lua = {}) {
        AddOverload(MemberKind::Method, name, flags, signature, stub, lua);
    }

    /// A getter when the signature has no parameter, else a setter.
    void AddAccessor(std::string_view name, unsigned flags, Signature signature, Method::Stub stub,
                     Method::LuaCalls lua = {});
    void AddField(std::string_view name, unsigned flags, const Type& type, Member::Locator locate,
                  Member::FastSides fast = {});
    void AddNestedType(std::string_view name, const Type& type);
    void SetEnumEntries(std::initializer_list<EnumEntry> entries);

private:
    // True for a class without data members or virtual functions. A struct therefore needs at
    // least one field to be taken for a record.
    template <class T>
    static constexpr bool IsStaticClass = std::is_empty_v<T>;

    template <class T>
    static TypeShape ShapeOf() {
        if constexpr (std::is_enum_v<T>) {
            return Detail::ValueShape<T>(
                {.kind = TypeKind::Enum, .isSigned = std::is_signed_v<std::underlying_type_t<T>>});
        } else if constexpr (std::is_base_of_v<Object, T> || std::is_abstract_v<T>) {
            // `Object` is tested first, so an abstract class derived from it is still a class.
            // Size, construct, destroy and assign stay unset for both kinds. The address given to
            // `toObject` must be that of the T part, which in an object with several bases can
            // differ from the address of its `Object` part.
            return {.kind = std::is_base_of_v<Object, T> ? TypeKind::Class : TypeKind::Interface,
                    .toObject = [](void* address) { return Detail::ObjectOf(static_cast<T*>(address)); },
                    .fromObject = FromObject<T>};
        } else if constexpr (IsStaticClass<T>) {
            return {.kind = TypeKind::Static};
        } else {
            static_assert(!std::is_polymorphic_v<T>,
                          "A class with virtual methods derives from Engine::Object.");
            static_assert(std::semiregular<T>, "A record is copyable and has a default constructor.");
            return Detail::ValueShape<T>({.kind = TypeKind::Record});
        }
    }

    template <class T>
    static void* FromObject(Object* object) {
        // The static cast checks nothing, so the caller must already know that the object is a T.
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            // An interface is no relative of `Object`, so the cast has to search the object at run
            // time. It gives null when the object does not implement T.
            return dynamic_cast<T*>(object);
        }
    }

    template <class T, class... Parameters, std::size_t... Index>
    static void Construct([[maybe_unused]] void** arguments, void* result, std::index_sequence<Index...>) {
        // `Index` pairs each parameter with its address: for (int, float) they are read from
        // `arguments[0]` and `arguments[1]`. The result is assigned, not constructed, so `result`
        // must already hold a live `Ref<T>` or T.
        if constexpr (std::is_base_of_v<Object, T>) {
            *static_cast<Ref<T>*>(result) = New<T>(Detail::Argument<Parameters>(arguments[Index])...);
        } else {
            *static_cast<T*>(result) = T(Detail::Argument<Parameters>(arguments[Index])...);
        }
    }

    Member& FindOrAdd(MemberKind kind, std::string_view name, unsigned flags);
    Ref<Method> MakeMethod(std::string_view name, unsigned flags, Signature signature, Method::Stub stub,
                           Method::LuaCalls lua) const;
    void AddOverload(MemberKind kind, std::string_view name, unsigned flags, Signature signature,
                     Method::Stub stub, Method::LuaCalls lua);

    // Const, yet the builder can fill its lists, as those are mutable and `Type` names the builder
    // a friend.
    const Type& _type;
};

namespace Detail {

/// Hands a method's result back in the way that `Method::Stub` describes.
template <class Result, class Returned>
void Return(void* result, Returned&& value) {
    // A reference comes back as an address, so `result` must have room for a pointer; nothing is
    // copied and the referent must outlive the call. A value is assigned over a live object.
    if constexpr (std::is_reference_v<Result>) {
        *static_cast<void**>(result) = AddressOf(std::addressof(value));
    } else {
        *static_cast<std::remove_const_t<Result>*>(result) = std::forward<Returned>(value);
    }
}

} // namespace Detail
} // namespace Engine
