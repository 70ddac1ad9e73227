#pragma once

#include "lua/lua_stack.h"
#include "reflect/member.h"
#include "reflect/storage.h"

/// Typed calls of registered methods from the Lua stack. The generated registration gives one to every method
/// whose parameters are numbers, booleans, enumerations, text, registered objects, records or references to
/// objects, and whose result is one of those or none.
///
/// A typed call only takes the plain case: the right number of values, each of exactly its parameter's kind,
/// and living objects. Anything else it declines before calling, and the general path of the binding, which
/// converts, chooses between overloads and words the errors, takes the call as if the typed one were not
/// there. The two read the plain values alike.
namespace Engine::Lua {

/// What a typed call answers when it leaves the call to the general path.
inline constexpr int Declined = -1;

/// Runs the typed call of a method if it has one, else answers `Declined`.
inline int TryTypedCall(lua_State* lua, const Method* method, int first) {
    const Method::LuaEntry entry = method ? method->TypedLuaEntry() : nullptr;
    return entry ? entry(lua, *method, first) : Declined;
}

/// Checks the number of values and takes the object, for a method that has one. Answers where the arguments
/// start, or 0 to decline.
int TakeCallee(lua_State* lua, const Method& method, int first, int parameterCount, void*& self);

/// The typed address of a living object that is a `type` or, given room, a copy made there of a record or
/// enumeration value of `type`. Null when it is something else.
void* TakeClass(lua_State* lua, int position, const Type& type, Slot* room);

/// A `Ref` or `Weak` of `type`, made in `room`, to a living object or, for nil, to none. Null when it is
/// something else.
void* TakeReference(lua_State* lua, int position, const Type& type, Slot& room);

namespace Typed {

/// The forms in which classes, enumerations and references are taken: each form reads its type from the
/// method's signature, so that methods which differ only in those types share one typed call.
struct AClass {};
struct AnObject {};
struct AReference {};
/// The forms of a result that is pushed from its address or from a value made by its type.
struct AnAddress {};
struct AValue {};

template <class T>
concept MarkedClass = Marked<T> && std::is_class_v<T>;

template <class T>
constexpr bool IsReference = false;
template <class T>
constexpr bool IsReference<Ref<T>> = true;
template <class T>
constexpr bool IsReference<Weak<T>> = true;

/// The form of a value of T, passed by value or by constant reference. Void where the general path is needed.
template <class T>
constexpr auto ValueFormOf() {
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, std::string_view>) {
        return std::type_identity<T>();
    } else if constexpr (IsReference<T>) {
        return std::type_identity<AReference>();
    } else if constexpr (MarkedClass<T> || std::is_enum_v<T>) {
        return std::type_identity<AClass>();
    } else {
        return std::type_identity<void>();
    }
}

/// A `T&` that may change is an out parameter, unless T is a class of objects.
template <class Parameter>
constexpr auto FormOf() {
    using T = std::remove_cvref_t<Parameter>;
    if constexpr (std::is_lvalue_reference_v<Parameter> &&
                  !std::is_const_v<std::remove_reference_t<Parameter>>) {
        return std::type_identity<std::conditional_t<MarkedClass<T>, AnObject, void>>();
    } else {
        return ValueFormOf<T>();
    }
}

/// A number or boolean that the method gives by value is pushed as it is; other results go through `Push`.
template <class Result>
constexpr auto ResultFormOf() {
    using ValueForm = typename decltype(ValueFormOf<std::remove_cvref_t<Result>>())::type;
    if constexpr (std::is_void_v<Result> || std::is_arithmetic_v<Result>) {
        return std::type_identity<std::remove_cv_t<Result>>();
    } else if constexpr (std::is_void_v<ValueForm>) {
        return std::type_identity<void>();
    } else {
        return std::type_identity<std::conditional_t<std::is_reference_v<Result>, AnAddress, AValue>>();
    }
}

template <class Parameter>
using ParameterForm = typename decltype(FormOf<Parameter>())::type;
template <class Result>
using ResultForm = typename decltype(ResultFormOf<Result>())::type;

/// How a parameter of one form is taken from the stack into `Held`. `Take` answers the address that the
/// method's stub gets, or null to decline.
template <class Form>
struct Taker;

template <class T>
    requires std::is_arithmetic_v<T>
struct Taker<T> {
    using Held = T;
    static void* Take(lua_State* lua, int position, const Type&, T& held) {
        if constexpr (std::is_same_v<T, bool>) {
            if (lua_type(lua, position) != LUA_TBOOLEAN) {
                return nullptr;
            }
            held = lua_toboolean(lua, position) != 0;
            return &held;
        } else {
            // Text that reads as a number is one, as on the general path.
            int isNumber = 0;
            const double number = lua_tonumberx(lua, position, &isNumber);
            if constexpr (std::is_integral_v<T>) {
                held = static_cast<T>(TruncateForWidth(number, std::is_signed_v<T>));
            } else {
                held = static_cast<T>(number);
            }
            return isNumber ? &held : nullptr;
        }
    }
};

/// Nil is empty text, as on the general path; numbers are left to it.
template <class Text>
    requires std::is_same_v<Text, std::string> || std::is_same_v<Text, std::string_view>
struct Taker<Text> {
    using Held = Text;
    static void* Take(lua_State* lua, int position, const Type&, Text& held) {
        const int kind = lua_type(lua, position);
        if (kind != LUA_TSTRING && kind != LUA_TNIL) {
            return nullptr;
        }
        held = ToText(lua, position);
        return &held;
    }
};

template <>
struct Taker<AClass> {
    using Held = Slot;
    static void* Take(lua_State* lua, int position, const Type& type, Slot& room) {
        return TakeClass(lua, position, type, &room);
    }
};

template <>
struct Taker<AnObject> {
    using Held = Slot;
    static void* Take(lua_State* lua, int position, const Type& type, Slot&) {
        return TakeClass(lua, position, type, nullptr);
    }
};

template <>
struct Taker<AReference> {
    using Held = Slot;
    static void* Take(lua_State* lua, int position, const Type& type, Slot& room) {
        return TakeReference(lua, position, type, room);
    }
};

template <std::size_t Index, class Form>
struct Argument {
    typename Taker<Form>::Held held;
};

template <class Indices, class... Forms>
struct Arguments;

/// What a typed call holds of its arguments, one value for each parameter.
template <std::size_t... Index, class... Forms>
struct Arguments<std::index_sequence<Index...>, Forms...> : Argument<Index, Forms>... {
    /// Fills in the addresses for the stub, or answers false to decline.
    bool Take([[maybe_unused]] lua_State* lua, [[maybe_unused]] int position,
              [[maybe_unused]] std::span<const Parameter> parameters, [[maybe_unused]] void** addresses) {
        return (
            (addresses[Index] = Taker<Forms>::Take(lua, position + static_cast<int>(Index),
                                                   *parameters[Index].type, Argument<Index, Forms>::held)) &&
            ...);
    }
};

/// Calls the stub in the way that `Method::Stub` describes, and pushes the result.
template <class Result>
int CallAndPush(lua_State* lua, const Method& method, void* self, void** arguments) {
    const Type& type = *method.Result().type;
    if constexpr (std::is_void_v<Result>) {
        method.Invoke(self, arguments, nullptr);
        return 0;
    } else if constexpr (std::is_same_v<Result, AnAddress>) {
        void* address = nullptr;
        method.Invoke(self, arguments, &address);
        Push(lua, type, address);
        return 1;
    } else if constexpr (std::is_same_v<Result, AValue>) {
        Slot value;
        method.Invoke(self, arguments, value.Emplace(type));
        Push(lua, type, value.Address());
        return 1;
    } else {
        Result value{};
        method.Invoke(self, arguments, &value);
        if constexpr (std::is_same_v<Result, bool>) {
            lua_pushboolean(lua, value);
        } else {
            lua_pushnumber(lua, static_cast<double>(value));
        }
        return 1;
    }
}

template <class Result, class... Forms>
int Call(lua_State* lua, const Method& method, int first) {
    void* self = nullptr;
    const int position = TakeCallee(lua, method, first, sizeof...(Forms), self);
    Arguments<std::index_sequence_for<Forms...>, Forms...> arguments;
    void* addresses[sizeof...(Forms) + 1];
    if (position == 0 || !arguments.Take(lua, position, method.Parameters(), addresses)) {
        return Declined;
    }
    return CallAndPush<Result>(lua, method, self, addresses);
}

} // namespace Typed

/// The typed call for a signature, the result first, or null where the general path is needed.
template <class Result, class... Parameters>
constexpr Method::LuaEntry TypedEntry() {
    using namespace Typed;
    if constexpr (std::is_void_v<ResultForm<Result>> && !std::is_void_v<Result>) {
        return nullptr;
    } else if constexpr ((std::is_void_v<ParameterForm<Parameters>> || ...)) {
        return nullptr;
    } else {
        return &Call<ResultForm<Result>, ParameterForm<Parameters>...>;
    }
}

} // namespace Engine::Lua
