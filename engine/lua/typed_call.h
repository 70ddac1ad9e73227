#pragma once

#include "lua/compiled_records.h"
#include "lua/in_place.h"
#include "lua/lua_stack.h"
#include "lua/userdata.h"
#include "reflect/member.h"
#include "reflect/storage.h"

#include <atomic>
#include <cstring>

/// Typed calls of registered methods from the Lua stack. The generated registration gives one to every method
/// whose parameters are numbers, booleans, enumerations, text, registered objects, records or references to
/// objects, and whose result is one of those or none.
///
/// A typed call only takes the plain case: the right number of values, each of exactly its parameter's kind,
/// and living objects. Anything else it declines before calling, and the general path of the binding, which
/// converts, chooses between overloads and words the errors, takes the call as if the typed one were not
/// there. The two read the plain values alike: under `NumberRule::Round` the typed call also declines text
/// for a number, an integer that is not whole or does not fit, and nil for text or a reference, which the
/// path of that rule, reflection, reads in its own way.
namespace Engine::Lua {

/// What a typed call answers when it leaves the call to the general path.
inline constexpr int Declined = -1;

/// The upvalue of a record constructor's own C function that holds the C function of the caller of all the
/// forms of `New`: that caller's own two upvalues come first.
inline constexpr int RecordCallerUpvalue = 3;

/// Runs the typed call of a method if it has one, else answers `Declined`.
inline int TryTypedCall(lua_State* lua, const Method* method, int first,
                        NumberRule rule = NumberRule::Truncate) {
    const Method::LuaEntry entry = method ? method->TypedLuaEntry() : nullptr;
    return entry ? entry(lua, *method, first, rule) : Declined;
}

/// Checks the number of values and takes the object, for a method that has one. Answers where the arguments
/// start, or 0 to decline.
int TakeCallee(lua_State* lua, const Method& method, int first, int parameterCount, void*& self);

/// A living object's typed address, or a record's own. Null when it is no `type`.
void* AddressOf(lua_State* lua, int position, const Type& type);

/// The object of a method of `Class` at `position`, as `AddressOf` takes it: inline, and with the class's
/// own cast where it is one of the engine's objects.
template <class Class>
[[gnu::always_inline]] inline void* TakeSelf(lua_State* lua, int position) {
    if constexpr (std::is_base_of_v<Object, Class>) {
        const Userdata* userdata = Userdata::At(lua, position);
        const Type& type = TypeOf<Class>();
        if (!userdata || !userdata->data || (userdata->type != &type && !userdata->type->IsA(type))) {
            return nullptr;
        }
        auto* object = static_cast<Object*>(userdata->data);
        return object->HasBeenDestroyed() ? nullptr : static_cast<Class*>(object);
    } else {
        return AddressOf(lua, position, TypeOf<Class>());
    }
}

/// The typed address of a living object that is a `type` or, given room, a copy made there of a record or
/// enumeration value of `type`. Null when it is something else.
void* TakeClass(lua_State* lua, int position, const Type& type, Slot* room);

/// A `Ref` or `Weak` of `type`, made in `room`, to a living object or, for nil, to none. Null when it is
/// something else.
void* TakeReference(lua_State* lua, int position, const Type& type, Slot& room);

/// Counts the VMs that have been closed, on any thread. A member table that a cache found in one VM is only
/// taken again while none has closed since, so that the table of a closed VM is never taken for that of a new
/// VM whose registry lies at the same address.
inline std::atomic<std::uint64_t> closedVms = 0;

/// Where the member table of one record type was found last on this thread: the VM, known by its main thread
/// and its registry, the table's reference and, where the type is a compiled record there, its struct type's.
/// The main thread lives as long as its VM, so a call on it is known without asking Lua for the registry.
struct ClassCache {
    const lua_State* mainThread = nullptr;
    const void* registry = nullptr;
    std::uint64_t closedVms = 0;
    int members = 0;
    CompiledRecords::Struct* compiled = nullptr;

    bool Knows(lua_State* lua) const {
        return closedVms == Lua::closedVms &&
               (lua == mainThread || registry == lua_topointer(lua, LUA_REGISTRYINDEX));
    }
};

/// Finds the member table of `type` in the VM of `lua`, binding the type if need be.
void FillClassCache(lua_State* lua, const Type& type, ClassCache& cache);

template <class T>
inline thread_local ClassCache classCache;

/// Where the record type T is in the VM of `lua`, which is bound if need be.
template <class T>
[[gnu::always_inline]] inline const ClassCache& RecordClass(lua_State* lua) {
    ClassCache& cache = classCache<T>;
    if (!cache.Knows(lua)) {
        FillClassCache(lua, TypeOf<T>(), cache);
    }
    return cache;
}

/// Pushes a new record of type T, which `make(place)` constructs, and answers it: in a userdata, or copied
/// into a new struct where T is a compiled record.
template <class T, class Make>
[[gnu::always_inline]] inline T* PushNewRecord(lua_State* lua, Make make) {
    static_assert(alignof(T) <= alignof(Userdata), "A record lies right after the userdata's header.");
    static_assert(std::is_trivially_copyable_v<T>, "A record that is made here is copied as bytes.");
    const ClassCache& cache = RecordClass<T>(lua);
    if (cache.compiled) {
        alignas(T) unsigned char room[sizeof(T)];
        const T* made = make(static_cast<void*>(room));
        void* place = PushNewStruct(lua, *cache.compiled);
        std::memcpy(place, made, sizeof(T));
        return static_cast<T*>(place);
    }
    const int members = cache.members;
    auto* userdata = static_cast<Userdata*>(lua_newuserdata(lua, sizeof(Userdata) + sizeof(T)));
    *userdata = {&Userdata::ourMark, &TypeOf<T>(), nullptr};
    T* record = make(static_cast<void*>(userdata + 1));
    userdata->data = record;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, members);
    lua_setmetatable(lua, -2);
    return record;
}

/// The record of type T at `position`, in place, or null when it is something else.
template <class T>
[[gnu::always_inline]] inline T* RecordAt(lua_State* lua, int position) {
    Userdata room;
    const Userdata* userdata = HeldAt(lua, position, room);
    const Type& type = TypeOf<T>();
    const bool isOne = userdata && userdata->data && (userdata->type == &type || userdata->type->IsA(type));
    return isOne ? static_cast<T*>(userdata->data) : nullptr;
}

namespace Typed {

/// The forms in which classes, enumerations and references are taken: each form reads its type from the
/// method's signature, so that methods which differ only in those types share one typed call.
struct AClass {};
struct AnObject {};
struct AReference {};
/// The forms of a result that is pushed from its address or from a value made by its type.
struct AnAddress {};
struct AValue {};
/// A record passed by value, which the stub copies from the script's own, and a record given by value, made
/// right in its userdata.
template <class T>
struct ARecord {};
template <class T>
struct ANewRecord {};

template <class T>
concept MarkedClass = Marked<T> && std::is_class_v<T>;

/// A record that is copied as bytes, which the record forms take.
template <class T>
concept PlainRecord = MarkedClass<T> && !std::is_base_of_v<Object, T> && std::is_trivially_copyable_v<T>;

template <class T>
struct IsNewRecordForm : std::false_type {};
template <class T>
struct IsNewRecordForm<ANewRecord<T>> : std::true_type {
    using Record = T;
};
template <class Form>
using RecordOf = typename IsNewRecordForm<Form>::Record;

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
    } else if constexpr (std::is_reference_v<Parameter>) {
        return ValueFormOf<T>();
    } else if constexpr (PlainRecord<T>) {
        // A class taken by value is complete here.
        return std::type_identity<ARecord<T>>();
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
    } else if constexpr (std::is_reference_v<Result>) {
        return std::type_identity<std::conditional_t<std::is_void_v<ValueForm>, void, AnAddress>>();
    } else if constexpr (PlainRecord<std::remove_cv_t<Result>>) {
        return std::type_identity<ANewRecord<std::remove_cv_t<Result>>>();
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
///
/// Under `NumberRule::Round`, a number is taken only from a Lua number, an integer only where rounding would
/// give the same (whole and within its type), and text only without a zero byte. The choice between overloads
/// relies on it: what a typed call takes under that rule fits its form exactly.
template <class Form>
struct Taker;

template <class T>
    requires std::is_arithmetic_v<T>
struct Taker<T> {
    using Held = T;
    static void* Take(lua_State* lua, int position, const Type&, NumberRule rule, T& held) {
        if constexpr (std::is_same_v<T, bool>) {
            if (lua_type(lua, position) != LUA_TBOOLEAN) {
                return nullptr;
            }
            held = lua_toboolean(lua, position) != 0;
            return &held;
        } else {
            // Text that reads as a number is one, as on the general path, except under `NumberRule::Round`,
            // whose path lets only numbers fit.
            double number = 0;
            if (!InPlace::NumberAt(lua, position, number)) {
                int isNumber = 0;
                number = rule != NumberRule::Round ? lua_tonumberx(lua, position, &isNumber) : 0;
                if (!isNumber) {
                    return nullptr;
                }
            }
            if constexpr (std::is_integral_v<T>) {
                constexpr double limit = IntegerLimit(sizeof(T), std::is_signed_v<T>);
                const bool fits = number >= (std::is_signed_v<T> ? -limit : 0.0) && number < limit;
                if (rule == NumberRule::Round && !(fits && number == std::trunc(number))) {
                    return nullptr;
                }
                held = static_cast<T>(TruncateForWidth(number, std::is_signed_v<T>));
            } else {
                held = static_cast<T>(number);
            }
            return &held;
        }
    }
};

/// Nil is empty text, as on the general path; numbers are left to it.
template <class Text>
    requires std::is_same_v<Text, std::string> || std::is_same_v<Text, std::string_view>
struct Taker<Text> {
    using Held = Text;
    static void* Take(lua_State* lua, int position, const Type&, NumberRule rule, Text& held) {
        const int kind = lua_type(lua, position);
        if (kind != LUA_TSTRING && (kind != LUA_TNIL || rule == NumberRule::Round)) {
            return nullptr;
        }
        held = ToText(lua, position);
        // Under the rounding rule, text with a zero byte is left to the choice, which gives it to bytes.
        const bool holdsZero = rule == NumberRule::Round && held.find('\0') != Text::npos;
        return holdsZero ? nullptr : &held;
    }
};

template <>
struct Taker<AClass> {
    using Held = Slot;
    static void* Take(lua_State* lua, int position, const Type& type, NumberRule, Slot& room) {
        return TakeClass(lua, position, type, &room);
    }
};

template <>
struct Taker<AnObject> {
    using Held = Slot;
    static void* Take(lua_State* lua, int position, const Type& type, NumberRule, Slot&) {
        return TakeClass(lua, position, type, nullptr);
    }
};

template <>
struct Taker<AReference> {
    using Held = Slot;
    static void* Take(lua_State* lua, int position, const Type& type, NumberRule rule, Slot& room) {
        return rule == NumberRule::Round && lua_isnil(lua, position)
                   ? nullptr
                   : TakeReference(lua, position, type, room);
    }
};

template <class T>
struct Taker<ARecord<T>> {
    using Held = char;
    [[gnu::always_inline]] static void* Take(lua_State* lua, int position, const Type&, NumberRule, char&) {
        return RecordAt<T>(lua, position);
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
    /// Fills in the addresses for the stub, or answers false to decline. `TypeAt(index)` gives a parameter's
    /// type.
    template <class TypeAt>
    [[gnu::always_inline]] bool Take([[maybe_unused]] lua_State* lua, [[maybe_unused]] int position,
                                     [[maybe_unused]] TypeAt typeAt, [[maybe_unused]] NumberRule rule,
                                     [[maybe_unused]] void** addresses) {
        return ((addresses[Index] = Taker<Forms>::Take(lua, position + static_cast<int>(Index), typeAt(Index),
                                                       rule, Argument<Index, Forms>::held)) &&
                ...);
    }
};

/// Calls a method in the way that `Method::Stub` describes: through `Stub`, the generated stub's own type,
/// which the compiler then sees through, or through the method's stub pointer where `Stub` is void.
template <class Stub>
void Invoke(const Method* method, void* self, void** arguments, void* result) {
    if constexpr (std::is_void_v<Stub>) {
        method->Invoke(self, arguments, result);
    } else {
        Stub()(self, arguments, result);
    }
}

/// Calls the method and pushes the result, whose type `resultType()` gives.
template <class Stub, class Result, class ResultType>
int CallAndPush(lua_State* lua, const Method* method, void* self, void** arguments, ResultType resultType) {
    if constexpr (std::is_void_v<Result>) {
        Invoke<Stub>(method, self, arguments, nullptr);
        return 0;
    } else if constexpr (std::is_same_v<Result, AnAddress>) {
        void* address = nullptr;
        Invoke<Stub>(method, self, arguments, &address);
        Push(lua, resultType(), address);
        return 1;
    } else if constexpr (IsNewRecordForm<Result>::value) {
        PushNewRecord<RecordOf<Result>>(lua, [&](void* place) {
            auto* record = new (place) RecordOf<Result>();
            Invoke<Stub>(method, self, arguments, record);
            return record;
        });
        return 1;
    } else if constexpr (std::is_same_v<Result, AValue>) {
        const Type& type = resultType();
        Slot value;
        Invoke<Stub>(method, self, arguments, value.Emplace(type));
        Push(lua, type, value.Address());
        return 1;
    } else {
        Result value{};
        Invoke<Stub>(method, self, arguments, &value);
        if constexpr (std::is_same_v<Result, bool>) {
            lua_pushboolean(lua, value);
        } else {
            lua_pushnumber(lua, static_cast<double>(value));
        }
        return 1;
    }
}

/// The typed call of a constructor's `LuaEntry`, shared by the constructors of one signature.
template <class Result, class... Forms>
int Call(lua_State* lua, const Method& method, int first, NumberRule rule) {
    void* self = nullptr;
    const int position = TakeCallee(lua, method, first, sizeof...(Forms), self);
    Arguments<std::index_sequence_for<Forms...>, Forms...> arguments;
    void* addresses[sizeof...(Forms) + 1];
    const auto parameters = method.Parameters();
    const auto typeAt = [parameters](std::size_t index) -> const Type& { return *parameters[index].type; };
    if (position == 0 || !arguments.Take(lua, position, typeAt, rule, addresses)) {
        return Declined;
    }
    return CallAndPush<void, Result>(lua, &method, self, addresses,
                                     [&method]() -> const Type& { return *method.Result().type; });
}

/// The typed call of one method of `Class`, whose stub has the type `Stub`, with the object, if any, at
/// `first`: it knows its types, takes its object and calls the stub directly.
template <class Stub, class Class, bool IsStatic, class Result, class... Parameters>
[[gnu::always_inline]] inline int Exact(lua_State* lua, int first, NumberRule rule) {
    constexpr int self = IsStatic ? 0 : 1;
    void* object = nullptr;
    Arguments<std::index_sequence_for<Parameters...>, ParameterForm<Parameters>...> arguments;
    void* addresses[sizeof...(Parameters) + 1];
    const auto typeAt = [](std::size_t index) -> const Type& {
        static const Type* const types[] = {&TypeOf<std::remove_cvref_t<Parameters>>()..., nullptr};
        return *types[index];
    };
    const bool isPlain = InPlace::Count(lua) == first - 1 + self + static_cast<int>(sizeof...(Parameters)) &&
                         (IsStatic || (object = TakeSelf<Class>(lua, first))) &&
                         arguments.Take(lua, first + self, typeAt, rule, addresses);
    if (!isPlain) {
        return Declined;
    }
    return CallAndPush<Stub, ResultForm<Result>>(lua, nullptr, object, addresses, []() -> const Type& {
        return TypeOf<std::remove_cvref_t<Result>>();
    });
}

/// `Exact` as a method's `LuaEntry`.
template <class Stub, class Class, bool IsStatic, class Result, class... Parameters>
int Entry(lua_State* lua, const Method&, int first, NumberRule rule) {
    return Exact<Stub, Class, IsStatic, Result, Parameters...>(lua, first, rule);
}

/// The whole C function of the same method, which reads its upvalues only to hand a call that the typed call
/// declines on.
template <class Stub, class Class, bool IsStatic, class Result, class... Parameters>
int Function(lua_State* lua) {
    return Protect(lua, [lua] {
        const int count = Exact<Stub, Class, IsStatic, Result, Parameters...>(lua, 1, NumberRule::Truncate);
        return count != Declined ? count : lua_tocfunction(lua, lua_upvalueindex(2))(lua);
    });
}

} // namespace Typed

/// Whether a typed call can take a method of this signature, the result first.
template <class Result, class... Parameters>
constexpr bool IsTyped() {
    using namespace Typed;
    return !(std::is_void_v<ResultForm<Result>> && !std::is_void_v<Result>) &&
           !(std::is_void_v<ParameterForm<Parameters>> || ...);
}

namespace Typed {

/// Takes the values of a constructor of a record from `first` and makes the record right in a new userdata.
/// Answers 1, or `Declined` without pushing anything.
template <class T, class... Parameters>
[[gnu::always_inline]] inline int TakeAndMakeRecord(lua_State* lua, int first, NumberRule rule) {
    Arguments<std::index_sequence_for<Parameters...>, ParameterForm<Parameters>...> arguments;
    void* addresses[sizeof...(Parameters) + 1];
    const auto typeAt = [](std::size_t index) -> const Type& {
        static const Type* const types[] = {&TypeOf<std::remove_cvref_t<Parameters>>()..., nullptr};
        return *types[index];
    };
    const bool isPlain = InPlace::Count(lua) == first - 1 + static_cast<int>(sizeof...(Parameters)) &&
                         arguments.Take(lua, first, typeAt, rule, addresses);
    if (!isPlain) {
        return Declined;
    }
    PushNewRecord<T>(lua, [&addresses](void* place) {
        return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            return new (place) T(Detail::Argument<Parameters>(addresses[Index])...);
        }(std::index_sequence_for<Parameters...>());
    });
    return 1;
}

/// The typed call of a constructor of a record.
template <class T, class... Parameters>
int MakeRecord(lua_State* lua, const Method&, int first, NumberRule rule) {
    return TakeAndMakeRecord<T, Parameters...>(lua, first, rule);
}

/// The whole C function of a constructor of a record, for the class table's `New` when no other form takes
/// as many values and none takes any number: it skips the choice between the forms. It takes the
/// values as the choice would, under `NumberRule::Round`, and hands what it declines to the caller of all the
/// forms, whose upvalues it carries, and whose C function is its last upvalue.
template <class T, class... Parameters>
int NewRecord(lua_State* lua) {
    return Protect(lua, [lua] {
        const int count = TakeAndMakeRecord<T, Parameters...>(lua, 1, NumberRule::Round);
        return count != Declined ? count : lua_tocfunction(lua, lua_upvalueindex(RecordCallerUpvalue))(lua);
    });
}

} // namespace Typed

/// Both typed calls of a method of `Class` whose stub has the type `Stub`, each its own and calling the stub
/// directly: the entry, and a whole C function.
template <class Stub, class Class, bool IsStatic, class Result, class... Parameters>
constexpr Method::LuaCalls TypedCalls() {
    if constexpr (IsTyped<Result, Parameters...>()) {
        return {&Typed::Entry<Stub, Class, IsStatic, Result, Parameters...>,
                &Typed::Function<Stub, Class, IsStatic, Result, Parameters...>};
    } else {
        return {};
    }
}

} // namespace Engine::Lua
