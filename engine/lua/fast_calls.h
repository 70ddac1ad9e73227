#pragma once

#include "lua/leaf_guard.h"
#include "lua/typed_call.h"

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <tuple>

/// The compiler's own road for leaf members. A call through LuaJIT's foreign-function library is compiled
/// into the trace itself, which saves the exit to the interpreter and the C call that every function of the
/// classic interface costs. A leaf member takes and gives numbers, booleans, enumerations and records, needs
/// no object but its own and never enters Lua: the fields of objects and the methods that a header marks
/// with ZQ_LEAF. A method that enters Lua only in some calls may have a leaf form (ZQ_LEAF_FORM), which makes
/// the calls that do not.
///
/// Each leaf has a C function here beside its classic ones. A Lua wrapper checks the count and the kinds of
/// the values; the C function checks the object and takes the values as the typed call does. What either
/// declines goes to the classic function, which words the errors, so a script reads the same texts on both
/// roads. An exception of the member is caught in its C function and raised by the wrapper as the Lua error
/// that the classic function gives. The wrappers are installed only into a VM whose compiler is on: without
/// it, this road costs more than the classic one.
///
/// The kinds of a C function are one letter for each value it takes, then '>' and one for what it gives:
/// 's' the object and '-' none (a static member), 'n' a number, 'b' a boolean, 'u' a record or enumeration
/// in its userdata, 'r' a record, and 'v' nothing. A C function that gives nothing answers its outcome; one
/// that gives a number or boolean takes the address of the outcome last and sets it unless it is done; one
/// that gives a record takes last the header of a holder (see `CompiledRecords`), into whose record it
/// writes its own, and answers its outcome. A compiled record that a C function takes comes in such a
/// holder too, so that every value of a record type is a header of ours on this road.
namespace Engine::Lua::Fast {

/// What a C function of this road tells its wrapper through the outcome's address.
enum class Outcome : std::int32_t { Done = 0, Declined = 1, Failed = 2 };

/// Keeps the exception of a leaf member until its wrapper raises it.
void KeepFailure(std::exception_ptr failure);

/// A script name in a template argument.
template <std::size_t Size>
struct Name {
    constexpr Name(const char (&text)[Size]) { std::copy_n(text, Size, this->text); }
    char text[Size];
};

/// The stub of a leaf member: the generated stub `Stub`, run under the leaf's mark.
template <class Stub, Name LeafName>
struct LeafStub {
    static void Call(void* self, void** arguments, void* result) {
        const LeafScope scope(LeafName.text);
        Stub()(self, arguments, result);
    }
    void operator()(void* self, void** arguments, void* result) const { Call(self, arguments, result); }
    operator Method::Stub() const { return &Call; }
};

template <class T>
concept Number = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

/// A value that a leaf takes: by value or by constant reference.
template <class Parameter>
concept LeafValue =
    (!std::is_reference_v<Parameter> || std::is_const_v<std::remove_reference_t<Parameter>>) &&
    (std::is_arithmetic_v<std::remove_cvref_t<Parameter>> || std::is_enum_v<std::remove_cvref_t<Parameter>> ||
     Typed::PlainRecord<std::remove_cvref_t<Parameter>>);

template <class Result>
concept LeafResult = std::is_void_v<Result> || std::is_arithmetic_v<Result> || Typed::PlainRecord<Result>;

/// The C type in which a value crosses: a number as a double, so that it is cut to its width as the classic
/// road cuts it, and a record or enumeration as the address of its userdata.
template <class Parameter, class T = std::remove_cvref_t<Parameter>>
using Wire =
    std::conditional_t<std::is_same_v<T, bool>, bool, std::conditional_t<Number<T>, double, const Userdata*>>;

template <class Parameter, class T = std::remove_cvref_t<Parameter>>
constexpr char KindOf() {
    return std::is_same_v<T, bool> ? 'b' : Number<T> ? 'n' : 'u';
}

template <class Result>
constexpr char ResultKindOf() {
    if constexpr (std::is_void_v<Result>) {
        return 'v';
    } else if constexpr (Typed::PlainRecord<Result>) {
        return 'r';
    } else {
        return KindOf<Result>();
    }
}

template <bool IsStatic, class Result, class... Parameters>
inline constexpr char Kinds[] = {IsStatic ? '-' : 's', KindOf<Parameters>()..., '>', ResultKindOf<Result>(),
                                 '\0'};

/// The data of one of our userdata whose type is T or derives from it, or null.
template <class T>
[[gnu::always_inline]] inline void* DataIn(const Userdata* userdata) {
    const Type& type = TypeOf<T>();
    const bool isOne = userdata && userdata->mark == &Userdata::ourMark && userdata->data &&
                       (userdata->type == &type || userdata->type->IsA(type));
    return isOne ? userdata->data : nullptr;
}

/// The object of a member of `Class`, as `TakeSelf` takes it, or null.
template <class Class>
[[gnu::always_inline]] inline void* SelfIn(const Userdata* userdata) {
    void* data = DataIn<Class>(userdata);
    if constexpr (std::is_base_of_v<Object, Class>) {
        auto* object = static_cast<Object*>(data);
        return object && !object->HasBeenDestroyed() ? static_cast<Class*>(object) : nullptr;
    } else {
        const bool isObject = TypeOf<Class>().IsObject();
        auto* object = static_cast<Object*>(isObject ? data : nullptr);
        if (isObject) {
            return object && !object->HasBeenDestroyed() ? TypeOf<Class>().Shape().fromObject(object)
                                                         : nullptr;
        }
        return data;
    }
}

/// What a parameter's value is held in until the call.
template <class Parameter, class T = std::remove_cvref_t<Parameter>>
using Held = std::conditional_t<std::is_arithmetic_v<T>, T, const T*>;

/// Takes a value for a parameter into `held`, and answers its address or null to decline.
template <class Parameter, class T = std::remove_cvref_t<Parameter>>
[[gnu::always_inline]] inline void* Take(Wire<Parameter> value, Held<Parameter>& held) {
    if constexpr (std::is_same_v<T, bool>) {
        held = value;
        return &held;
    } else if constexpr (std::is_integral_v<T>) {
        held = static_cast<T>(TruncateForWidth(value, std::is_signed_v<T>));
        return &held;
    } else if constexpr (std::is_floating_point_v<T>) {
        held = static_cast<T>(value);
        return &held;
    } else {
        held = static_cast<const T*>(DataIn<T>(value));
        return const_cast<T*>(held);
    }
}

/// Takes the values for the parameters into `held` and their addresses into `addresses`, or answers false to
/// decline.
template <class... Parameters>
[[gnu::always_inline]] inline bool TakeAll(std::tuple<Held<Parameters>...>& held, void** addresses,
                                           Wire<Parameters>... values) {
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        const std::tuple<Wire<Parameters>...> given(values...);
        return ((addresses[Index] = Take<Parameters>(std::get<Index>(given), std::get<Index>(held))) && ...);
    }(std::index_sequence_for<Parameters...>());
}

/// Runs a leaf method of `Class` whose stub has the type `Stub`, which raises the mark itself, and answers
/// the outcome; its result goes to `result`. The stub of a leaf form gives a boolean, false where it declines
/// the call, and the method gives nothing.
template <class Stub, class Class, bool IsStatic, bool IsForm, class Result, class... Parameters>
[[gnu::always_inline]] inline Outcome RunMethod(const Userdata* self, std::remove_cv_t<Result>* result,
                                                Wire<Parameters>... values) noexcept {
    void* object = nullptr;
    if constexpr (!IsStatic) {
        object = SelfIn<Class>(self);
        if (!object) {
            return Outcome::Declined;
        }
    }
    std::tuple<Held<Parameters>...> held;
    void* addresses[sizeof...(Parameters) + 1];
    if (!TakeAll<Parameters...>(held, addresses, values...)) {
        return Outcome::Declined;
    }
    try {
        if constexpr (IsForm) {
            bool isDone = false;
            Stub()(object, addresses, &isDone);
            return isDone ? Outcome::Done : Outcome::Declined;
        } else {
            Stub()(object, addresses, result);
        }
    } catch (...) {
        KeepFailure(std::current_exception());
        return Outcome::Failed;
    }
    return Outcome::Done;
}

/// The C function of a leaf method that gives a value: it tells its outcome through `outcome` unless it is
/// done.
template <class Stub, class Class, bool IsStatic, bool IsForm, class Result, class... Parameters>
Wire<Result> CallMethod(const Userdata* self, Wire<Parameters>... values, Outcome* outcome) noexcept {
    std::remove_cv_t<Result> result{};
    const Outcome ended =
        RunMethod<Stub, Class, IsStatic, IsForm, Result, Parameters...>(self, &result, values...);
    if (ended != Outcome::Done) {
        *outcome = ended;
    }
    return static_cast<Wire<Result>>(result);
}

/// The C function of a leaf method that gives nothing: it answers its outcome.
template <class Stub, class Class, bool IsStatic, bool IsForm, class... Parameters>
Outcome CallAction(const Userdata* self, Wire<Parameters>... values) noexcept {
    return RunMethod<Stub, Class, IsStatic, IsForm, void, Parameters...>(self, nullptr, values...);
}

/// The C function of a leaf method that gives a record, which it writes into the record of `holder`: it
/// answers its outcome.
template <class Stub, class Class, bool IsStatic, bool IsForm, class Result, class... Parameters>
Outcome CallRecordMethod(const Userdata* self, Wire<Parameters>... values, const Userdata* holder) noexcept {
    auto* result = static_cast<std::remove_cv_t<Result>*>(holder->data);
    return RunMethod<Stub, Class, IsStatic, IsForm, Result, Parameters...>(self, result, values...);
}

/// The C function of this road for a leaf method: `CallAction` for one that gives nothing,
/// `CallRecordMethod` for one that gives a record, else `CallMethod`.
template <class Stub, class Class, bool IsStatic, bool IsForm, class Result, class... Parameters>
Method::FastCall FastCallOf() {
    const void* function = nullptr;
    if constexpr (std::is_void_v<Result>) {
        function = reinterpret_cast<const void*>(&CallAction<Stub, Class, IsStatic, IsForm, Parameters...>);
    } else if constexpr (Typed::PlainRecord<Result>) {
        function = reinterpret_cast<const void*>(
            &CallRecordMethod<Stub, Class, IsStatic, IsForm, Result, Parameters...>);
    } else {
        function =
            reinterpret_cast<const void*>(&CallMethod<Stub, Class, IsStatic, IsForm, Result, Parameters...>);
    }
    return {function, Kinds<IsStatic, Result, Parameters...>};
}

/// The classic calls of a leaf method and its C function for this road. Its stub is a `LeafStub`.
template <class Stub, class Class, bool IsStatic, class Result, class... Parameters>
Method::LuaCalls LeafCalls() {
    static_assert(LeafResult<std::remove_cv_t<Result>> && (LeafValue<Parameters> && ...),
                  "A leaf member takes numbers, booleans, enumerations and records, by value or by constant "
                  "reference, and gives a number, a boolean, a record or nothing.");
    Method::LuaCalls calls = TypedCalls<Stub, Class, IsStatic, Result, Parameters...>();
    calls.fast = FastCallOf<Stub, Class, IsStatic, false, Result, Parameters...>();
    return calls;
}

/// The classic calls of a method that enters Lua only in some calls, whose stub has the type `Stub`, and the
/// C function for this road of its leaf form, whose stub `FormStub` is a `LeafStub`: the form makes the calls
/// that enter no Lua and declines the others, which the classic function then makes.
template <class Stub, class FormStub, class Class, bool IsStatic, class Result, class... Parameters>
Method::LuaCalls LeafFormCalls() {
    static_assert(
        std::is_void_v<Result> && (LeafValue<Parameters> && ...),
        "A method with a leaf form takes numbers, booleans, enumerations and records, by value or by "
        "constant reference, and gives nothing.");
    Method::LuaCalls calls = TypedCalls<Stub, Class, IsStatic, Result, Parameters...>();
    calls.fast = FastCallOf<FormStub, Class, IsStatic, true, Result, Parameters...>();
    return calls;
}

template <class Parameter>
concept MakerValue = !std::is_integral_v<std::remove_cvref_t<Parameter>> ||
                     std::is_same_v<std::remove_cvref_t<Parameter>, bool>;

/// The C function of this road for a constructor of the record T, which makes the record in the holder's
/// record. It takes no integer, whose values the choice between the forms rounds in its own way.
template <class T, class... Parameters>
Outcome MakeRecord(const Userdata*, Wire<Parameters>... values, const Userdata* holder) noexcept {
    static const std::string name = TypeOf<T>().FullName() + ".New";
    const LeafScope scope(name.c_str());
    std::tuple<Held<Parameters>...> held;
    void* addresses[sizeof...(Parameters) + 1];
    if (!TakeAll<Parameters...>(held, addresses, values...)) {
        return Outcome::Declined;
    }
    try {
        [&]<std::size_t... Index>(std::index_sequence<Index...>) {
            *static_cast<T*>(holder->data) = T(Detail::Argument<Parameters>(addresses[Index])...);
        }(std::index_sequence_for<Parameters...>());
    } catch (...) {
        KeepFailure(std::current_exception());
        return Outcome::Failed;
    }
    return Outcome::Done;
}

/// The C function that reads a field of an object, which `Locate` finds in it.
template <class Locate, class Class, class Field, Name FieldName>
Wire<Field> ReadField(const Userdata* self, Outcome* outcome) noexcept {
    const LeafScope scope(FieldName.text);
    void* object = SelfIn<Class>(self);
    if (!object) {
        *outcome = Outcome::Declined;
        return Wire<Field>();
    }
    return static_cast<Wire<Field>>(*static_cast<const Field*>(Locate()(object)));
}

/// The C function that writes a field of an object, which answers its outcome.
template <class Locate, class Class, class Field, Name FieldName>
Outcome WriteField(const Userdata* self, Wire<Field> value) noexcept {
    const LeafScope scope(FieldName.text);
    void* object = SelfIn<Class>(self);
    Held<Field> held{};
    void* taken = object ? Take<Field>(value, held) : nullptr;
    if (!taken) {
        return Outcome::Declined;
    }
    *static_cast<Field*>(Locate()(object)) = *static_cast<const Field*>(taken);
    return Outcome::Done;
}

/// The C functions of this road for a field of `Class`, whose locator has the type `Locate`: reading one of
/// a number or boolean, writing one of a number, boolean, enumeration or record. A record or enumeration that
/// is read is a new value in Lua, which the classic road makes.
template <class Locate, class Class, class Field, Name FieldName, bool IsConstant>
Member::FastSides FieldCalls() {
    Member::FastSides sides;
    if constexpr (std::is_base_of_v<Object, Class> && LeafValue<Field>) {
        if constexpr (std::is_arithmetic_v<Field>) {
            const auto read = &ReadField<Locate, Class, Field, FieldName>;
            sides.read = {reinterpret_cast<const void*>(read), Kinds<false, Field>};
        }
        if constexpr (!IsConstant) {
            const auto write = &WriteField<Locate, Class, Field, FieldName>;
            sides.write = {reinterpret_cast<const void*>(write), Kinds<false, void, Field>};
        }
    }
    return sides;
}

/// Tells the road of this VM that the table on the top of the stack is one of its member tables, the
/// metatables of its userdata: a wrapper hands a userdata to a C function only when its metatable is one.
void OwnMemberTable(lua_State* lua);

/// Replaces the C function on the top of the stack with the wrapper of the method's C function of this road,
/// which hands it what it declines, when the VM's compiler is on. `isVariable`: the function is a reader or
/// writer, which is never given the object of a static member.
void Wrap(lua_State* lua, const Method& method, bool isVariable);

/// The same for a reader or writer of the field `field` of an object, whose C function is `call`.
void WrapField(lua_State* lua, const Member& field, const Method::FastCall& call);

/// Replaces the `__index` and `__newindex` that `RecordFields` gave the member table of `type` on the top
/// of the stack with Lua functions that read and write its float and double fields through the compiler's
/// own road, and hand every other name to those two, when the VM's compiler is on.
void WrapRecordFields(lua_State* lua, const Type& type);

} // namespace Engine::Lua::Fast

namespace Engine::Lua {

/// The typed calls for a constructor's signature, the result first, or none where the general path is needed.
/// The constructors of one signature share the entry, but for those of records, which have their own entry,
/// a whole C function and, where they take no integer, a C function of this road.
template <class Result, class... Parameters>
Method::LuaCalls TypedEntry() {
    if constexpr (Typed::PlainRecord<Result> && IsTyped<Result, Parameters...>()) {
        Method::LuaCalls calls = {&Typed::MakeRecord<Result, Parameters...>,
                                  &Typed::NewRecord<Result, Parameters...>};
        if constexpr ((Fast::LeafValue<Parameters> && ...) && (Fast::MakerValue<Parameters> && ...)) {
            calls.fast = {reinterpret_cast<const void*>(&Fast::MakeRecord<Result, Parameters...>),
                          Fast::Kinds<true, Result, Parameters...>};
        }
        return calls;
    } else if constexpr (IsTyped<Result, Parameters...>()) {
        return {&Typed::Call<Typed::ResultForm<Result>, Typed::ParameterForm<Parameters>...>};
    } else {
        return {};
    }
}

} // namespace Engine::Lua
