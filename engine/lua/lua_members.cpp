/*
 * Makes the Lua functions through which scripts call host methods and reach host members, and
 * carries out those calls. `PushCaller`, `PushReader` and `PushWriter` build closures whose first
 * upvalue is the method, member or overload set to work on. A typed call is tried first where
 * there is one; the general path reads the values from the stack into a `CallRoom`, invokes the
 * method, and pushes the result followed by the out parameters. Among several forms, `Matches` and
 * `ChooseOverload` decide by the values on the stack and the order of the forms.
 */
#include "lua/lua_members.h"

#include "lua/fast_calls.h"
#include "lua/lua_stack.h"
#include "lua/lua_state.h"
#include "lua/typed_call.h"
#include "lua/userdata.h"
#include "runtime/boxes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Carries out one `+=` or `-=` on an event. Removing a Lua function looks for the adapter that
// already wraps it, since converting the function again would give a new callback. If no listener
// wraps it, nothing happens. In the other cases the listener is converted to the event's delegate
// type first.
void LuaEvent::ApplyTo(EventBase& event, const Type& delegateType) const {
    if (!_adds && _listener.AsObject<LuaFunction>()) {
        const auto listeners = event.Callables();
        const auto found = std::ranges::find_if(listeners, [this](const Ref<Callable>& listener) {
            const Ref<LuaDelegate> adapter = listener.As<LuaDelegate>();
            // Handles of one Lua value compare equal, so this finds the listener even when the
            // script's function arrived in another handle.
            return adapter && Value(adapter->func) == _listener;
        });
        if (found != listeners.end()) {
            event.RemoveCallable(Ref(*found));
        }
        return;
    }
    DelegateBase listener;
    _listener.Store(delegateType, &listener);
    if (_adds) {
        event.AddCallable(listener.GetCallable());
    } else {
        event.RemoveCallable(listener.GetCallable());
    }
}

namespace Lua {
namespace {

// Such a parameter is written by the method and goes back to the script as an extra result.
// Objects passed by reference are excluded: they are the usual way to hand over an object.
bool IsOut(const Parameter& parameter) {
    return parameter.passing == Parameter::ByReference && !parameter.type->IsObject();
}

/// Room for the arguments and the result of one call. It costs nothing for values that are not used.
class CallRoom {
public:
    // The empty body is needed because the union has a member with its own constructor and
    // destructor. It leaves both arrays uninitialized, and the two counts say how much of them is
    // in use.
    CallRoom() {}
    ~CallRoom() {
        // Only the slots that `Make` constructed are destroyed, the last one first.
        while (_slotCount > 0) {
            _slots[--_slotCount].~Slot();
        }
    }

    void* Make(const Type& type) {
        const TypeShape& shape = type.Shape();
        // A small trivial value, such as a 4-byte integer, takes one zeroed word and needs no
        // destructor. Records, larger values and those with a destructor go to a `Slot`.
        if (shape.isTrivial && shape.kind != TypeKind::Record && shape.size <= sizeof(Word)) {
            return &(_words[_wordCount++] = 0);
        }
        return (new (&_slots[_slotCount++]) Slot)->Emplace(type);
    }

    /// Keeps the handle of a Lua table or function that is passed as `T&`.
    void* Hold(const Type& type, const Value& handle) {
        // The handle lives in the room as a `Value`, so the object that the method gets by
        // reference stays alive until the call is over.
        return SelfAddress(type, *static_cast<Value*>(Make(TypeOf<Value>())) = handle);
    }

private:
    using Word [[gnu::may_alias]] = std::uint64_t;
    // Each parameter takes at most one place, in either array, and the extra place is for the
    // result.
    static constexpr int Capacity = Method::MaxParameters + 1;

    int _wordCount = 0;
    int _slotCount = 0;
    Word _words[Capacity];
    union {
        Slot _slots[Capacity];
    };
};

void* ReadRest(lua_State* lua, int position, const Type& type, CallRoom& room, NumberRule rule) {
    void* list = room.Make(type);
    // With the list parameter at position 3 and five values on the stack, the list gets 5 - 3 + 1
    // = 3 elements. With none left the count is 0, and the clamp covers a call that is shorter
    // still.
    ResetList(type, list, std::max(lua_gettop(lua) - position + 1, 0));
    for (int index = 0; position + index <= lua_gettop(lua); ++index) {
        Read(lua, position + index, type.Element(), type.Shape().list->at(list, index), rule);
    }
    return list;
}

void* ReadArgument(lua_State* lua, int position, const Parameter& parameter, CallRoom& room,
                   NumberRule rule) {
    const Type& type = *parameter.type;
    if (type.IsObject()) {
        // A value that is not userdata but fits an object type, such as a table for a `LuaTable&`,
        // is wrapped in a handle that the room keeps. `Type` is left out, so a value given for it
        // goes through `ReadObject`.
        const bool isHandle =
            !lua_isuserdata(lua, position) && &type != &TypeOf<Type>() && Fits(lua, position, type);
        return isHandle ? room.Hold(type, ToValue(lua, position)) : ReadObject(lua, position, type);
    }
    if (type.Shape().isVariadic) {
        return ReadRest(lua, position, type, room, rule);
    }
    void* address = room.Make(type);
    // A script may pass nil for an out parameter; the method then starts from the fresh value that
    // `Make` gave.
    if (!IsOut(parameter) || !lua_isnoneornil(lua, position)) {
        Read(lua, position, type, address, rule);
    }
    return address;
}

/// A host list or map that was passed for a `T&` takes the changes, and is what the script gets back.
void PushOut(lua_State* lua, int position, const Type& type, void* address) {
    const bool isContainer = type.Kind() == TypeKind::List || type.Kind() == TypeKind::Map;
    if (const Ref<Holder> given = isContainer ? ToValue(lua, position).AsObject<Holder>() : nullptr) {
        // The method worked on the copy in the room, so its changes are written back into the
        // script's own container, converted to the type that it holds.
        Value::Load(type, address).Store(given->HeldType(), given->Address());
        return lua_pushvalue(lua, position);
    }
    Push(lua, type, address);
}

// The shared core of method and callback calls. It answers the number of values pushed, the result
// first and then the out parameters in their order. For `bool Find(int key, int& value)` a script
// gets two values, such as true and 7. `position` is where the first argument lies, and the
// parameters must not outnumber `Method::MaxParameters`.
template <class Invoker>
int CallWith(lua_State* lua, const Parameter& returned, std::span<const Parameter> parameters, int position,
             NumberRule rule, int owner, Invoker invoke) {
    CallRoom room;
    void* arguments[Method::MaxParameters];
    bool hasOut = false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // Arguments are addressed from the bottom of the stack, so values pushed later do not
        // shift them and `PushOut` can still find the originals.
        arguments[i] = ReadArgument(lua, position + static_cast<int>(i), parameters[i], room, rule);
        hasOut |= IsOut(parameters[i]);
    }

    const Type& resultType = *returned.type;
    const bool isByValue = returned.passing == Parameter::ByValue;
    int count = resultType.Kind() == TypeKind::Void ? 0 : 1;
    void* result = isByValue && count > 0 ? room.Make(resultType) : nullptr;
    // For a result by value the invoker gets the room that was made for it, or null for void. For
    // one by reference it gets the address of `result` and leaves the pointer there.
    invoke(arguments, isByValue ? result : &result);

    if (count > 0) {
        PushResult(lua, returned, result, owner);
    }
    for (std::size_t i = 0; hasOut && i < parameters.size(); ++i) {
        if (!IsOut(parameters[i])) {
            continue;
        }
        PushOut(lua, position + static_cast<int>(i), *parameters[i].type, arguments[i]);
        ++count;
    }
    return count;
}

int CallOn(lua_State* lua, const Method& method, void* self, int position, NumberRule rule, int owner) {
    return CallWith(lua, method.Result(), method.Parameters(), position, rule, owner,
                    [&](void** arguments, void* result) { method.Invoke(self, arguments, result); });
}

// Finds the object that a member access works on, null for a static member. A value that is no
// userdata is still accepted if it fits the declaring type; otherwise the script gets an error
// naming the member.
void* SelfOf(lua_State* lua, const Member& member, int position) {
    if (member.IsStatic()) {
        return nullptr;
    }
    if (!lua_touserdata(lua, position) && !Fits(lua, position, member.DeclaringType())) {
        throw NullReferenceError("attempt to index " + std::string(member.Name()) + " on a nil value");
    }
    return ReadObject(lua, position, member.DeclaringType(), true);
}

// Reading an event gives a `LuaEvent`, so `obj.Changed = obj.Changed + f` ends here with one that
// says what to add or remove. Anything else, such as a function assigned directly, is refused.
void AssignEvent(lua_State* lua, const Member& member, void* self, int value) {
    const Ref<LuaEvent> change = ToValue(lua, value).AsObject<LuaEvent>();
    if (!change) {
        const std::string owner = member.DeclaringType().FullName();
        throw InvalidOperationError("The event '" + member.ToString() +
                                    "' can only appear on the left hand side of += or -= "
                                    "when used outside of the type '" +
                                    owner + "'");
    }
    change->ApplyTo(*static_cast<EventBase*>(member.AddressIn(self)), member.ValueType().Element());
}

template <class T>
const T& Upvalue(lua_State* lua) {
    // `lua_touserdata` answers for light and full userdata alike, so this serves pointers to
    // methods and members as well as an `OverloadSet` kept in Lua's memory. The caller must name
    // the type that was really stored, as nothing checks it.
    return *static_cast<const T*>(lua_touserdata(lua, lua_upvalueindex(1)));
}

[[noreturn]] void ThrowCountError(lua_State* lua) {
    // The count is that of the whole stack: for `obj:Move(1, 2)` it is 3, with the object
    // included.
    throw ArgumentError("no overload for method takes '" + std::to_string(lua_gettop(lua)) + "' arguments");
}

/// A script that calls an instance method with '.' hands its first argument over as the object. A call whose
/// first value is no host object at all says so rather than that the arguments do not fit; one of another
/// class is left to the argument check, which names both.
void ThrowIfCalledWithDot(lua_State* lua, const Method& method, int first) {
    // A call with no values at all gives `LUA_TNONE` here and is treated as one with a wrong
    // object.
    const int kind = lua_type(lua, first);
    if (method.IsStatic() || kind == LUA_TUSERDATA || kind == CdataKind) {
        return;
    }
    const std::string name(method.Name());
    throw ArgumentError(method.DeclaringType().FullName() + "." + name +
                        " called with '.': did you mean obj:" + name + "(...)?");
}

/// The general path, which converts and checks every value: for what a typed call declines, and for methods
/// that have none.
int CallGenerally(lua_State* lua, const Method& method, int first, NumberRule rule) {
    if (method.IsStatic()) {
        return CallOn(lua, method, nullptr, first, rule, 0);
    }
    ThrowIfCalledWithDot(lua, method, first);
    // With `first` at 1, the object is at 1 and the arguments start at 2. The object's position is
    // also passed as the owner, so that a container it returns by reference can keep it alive.
    return CallOn(lua, method, ReadObject(lua, first, method.DeclaringType(), true), first + 1, rule, first);
}

// Serves both as the fallback of a method's own typed function and as a plain call from
// `CallSingle`. In either case the method must be upvalue 1 of the running closure.
int CallSingleGenerally(lua_State* lua) {
    return Protect(lua, [lua] {
        const Method& method = Upvalue<Method>(lua);
        // The general path itself does not count the values, so a wrong number has to be caught
        // here. A variadic method takes any surplus into its list.
        if (lua_gettop(lua) != ArgumentCount(method) && !method.IsVariadic()) {
            ThrowIfCalledWithDot(lua, method, 1);
            ThrowCountError(lua);
        }
        return CallGenerally(lua, method, 1, NumberRule::Truncate);
    });
}

int CallSingle(lua_State* lua) {
    return Protect(lua, [lua] {
        // `Declined` is a special count that means no call was made, so the values are still there
        // for the general path.
        const int count = TryTypedCall(lua, &Upvalue<Method>(lua), 1);
        return count != Declined ? count : CallSingleGenerally(lua);
    });
}

/// The forms of a member, as its caller keeps them in a userdata.
class OverloadSet {
public:
    /// `choosesByCount` where the forms are one method with default arguments: then the count alone chooses.
    static void Push(lua_State* lua, std::span<const Method* const> overloads, bool choosesByCount) {
        // Header and method pointers share one block: the pointers start right behind the header,
        // where `Forms` looks for them. Lua frees the block without running a destructor, so only
        // trivial data may go in, and the methods are not owned.
        auto* set =
            static_cast<OverloadSet*>(lua_newuserdata(lua, sizeof(OverloadSet) + overloads.size_bytes()));
        set->_count = overloads.size();
        set->_choosesByCount = choosesByCount;
        std::ranges::copy(overloads, reinterpret_cast<const Method**>(set + 1));
    }

    std::span<const Method* const> Forms() const {
        return {reinterpret_cast<const Method* const*>(this + 1), _count};
    }

    bool ChoosesByCount() const { return _choosesByCount; }

private:
    std::size_t _count;
    bool _choosesByCount;
};

/// Its upvalues are the `OverloadSet` and the error text, which is absent when the count alone chooses.
int CallOverloaded(lua_State* lua) {
    return Protect(lua, [lua] {
        const OverloadSet& set = Upvalue<OverloadSet>(lua);
        const std::span<const Method* const> overloads = set.Forms();
        const bool choosesByCount = set.ChoosesByCount();
        // A name with no static form that a script called with '.' says so rather than that nothing fits.
        const auto throwIfCalledWithDot = [&] {
            if (std::ranges::none_of(overloads, &Method::IsStatic)) {
                ThrowIfCalledWithDot(lua, *overloads.front(), 1);
            }
        };
        if (choosesByCount) {
            // For an instance method with one required and one optional parameter, the forms take
            // 3 and 2 values including the object, so `obj:Move(5)` selects the second. The types
            // are not compared; a wrong one fails while it is read.
            for (const Method* method : overloads) {
                if (method->IsVariadic() || lua_gettop(lua) == ArgumentCount(*method)) {
                    return Call(lua, *method, 1, NumberRule::Truncate);
                }
            }
            throwIfCalledWithDot();
            ThrowCountError(lua);
        }
        // A typed call under the rounding rule takes only values that fit its form exactly, and reads them
        // as the general path would: the first form that takes them is the one that the choice would make.
        const int given = lua_gettop(lua);
        for (std::size_t i = 0; i < overloads.size(); ++i) {
            // Forms that cannot take this number of values are skipped before any conversion is
            // tried.
            if (!overloads[i]->IsVariadic() && ArgumentCount(*overloads[i]) != given) {
                continue;
            }
            if (const int count = TryTypedCall(lua, overloads[i], 1, NumberRule::Round); count != Declined) {
                return count;
            }
            if (Matches(lua, *overloads[i], 1)) {
                // Forms before `i` have already been refused, so the choice starts here. It cannot
                // come back empty, because form `i` matches.
                return Call(lua, *ChooseOverload(lua, overloads.subspan(i), 1), 1, NumberRule::Truncate);
            }
        }
        throwIfCalledWithDot();
        throw ArgumentError(std::string(ToText(lua, lua_upvalueindex(2))));
    });
}

/// The form whose own C function can take the calls of a constructor: the one with the most parameters among
/// the constructors that have one (a method's own function expects other upvalues), when no other form takes
/// as many values and none takes any number, so that the choice between the forms would try it alone.
const Method* FormWithOwnFunction(std::span<const Method* const> overloads) {
    const Method* widest = nullptr;
    for (const Method* form : overloads) {
        // Only a strictly larger count replaces the current one, so the first of equally wide
        // forms is kept; the check below then rejects it because of its twin.
        const bool isWider = !widest || ArgumentCount(*form) > ArgumentCount(*widest);
        const std::vector<const Method*> constructors = form->DeclaringType().Constructors();
        const bool isConstructor = std::ranges::find(constructors, form) != constructors.end();
        if (isConstructor && form->TypedLuaFunction() && !form->IsVariadic() && isWider) {
            widest = form;
        }
    }
    const auto triedBefore = [&](const Method* form) {
        return form != widest && (form->IsVariadic() || ArgumentCount(*form) == ArgumentCount(*widest));
    };
    // With forms of 1, 2 and 3 values the last one qualifies; a second form of 3 values, or a
    // variadic one, rules it out. `widest` is tested first because `triedBefore` reads through it.
    const bool isFirstTried = widest && std::ranges::none_of(overloads, triedBefore);
    return isFirstTried ? widest : nullptr;
}

/// Where the typed call of a reader or writer, which gets (object) or (object, value), finds its object or,
/// when the property is static, its value.
int AccessorArguments(const Member& member) {
    // Accessors get their value at position 2 whether or not there is an object. A static setter
    // has no use for position 1, so its arguments begin at 2.
    return member.IsStatic() ? 2 : 1;
}

// The closure stores only the bare pointer, so the subject has to outlive every script that can
// still reach the function.
void PushBound(lua_State* lua, const void* subject, lua_CFunction function) {
    lua_pushlightuserdata(lua, const_cast<void*>(subject));
    lua_pushcclosure(lua, function, 1);
}

/// Pushes a method's own typed function, as `Method::LuaFunction` describes, if it has one and can serve: for
/// a variable's side, only an instance property's accessor gets the object at position 1.
bool PushTyped(lua_State* lua, const Method* method, const void* subject, lua_CFunction general,
               bool isAccessor) {
    const Method::LuaFunction typed = method ? method->TypedLuaFunction() : nullptr;
    if (!typed || (isAccessor && method->IsStatic())) {
        return false;
    }
    // Upvalue 1 must be of the type that `general` reads: a `Method` for `CallSingleGenerally`,
    // but the `Member`, not its getter or setter, for `ReadGenerally` and `WriteGenerally`.
    // Upvalue 2 is the function to turn to when the typed one cannot take the values.
    lua_pushlightuserdata(lua, const_cast<void*>(subject));
    lua_pushcfunction(lua, general);
    lua_pushcclosure(lua, typed, 2);
    return true;
}

int ReadGenerally(lua_State* lua) {
    return Protect(lua, [lua] {
        PushMember(lua, Upvalue<Member>(lua), 1);
        return 1;
    });
}

int WriteGenerally(lua_State* lua) {
    return Protect(lua, [lua] {
        AssignMember(lua, Upvalue<Member>(lua), 1, 2, NumberRule::Truncate);
        return 0;
    });
}

} // namespace

// The number of stack values for a full call, with the object counted for an instance method:
// `Move(x, y)` takes 3, or 2 when it is static. A variadic list counts as one.
int ArgumentCount(const Method& method) {
    return CountOf(method.Parameters()) + (method.IsStatic() ? 0 : 1);
}

// Tells whether the values from `first` up to the top fit a method, in number and in kind. Nothing
// is converted or called.
bool Matches(lua_State* lua, const Method& method, int first) {
    const int top = lua_gettop(lua);
    // A static method with a string and a variadic list counts 2. Called with the string alone the
    // surplus is -1, which is an empty list and allowed; with no values it is -2 and refused.
    // Other methods need exactly 0.
    const int surplus = top - first + 1 - ArgumentCount(method);
    if (method.IsVariadic() ? surplus < -1 : surplus != 0) {
        return false;
    }

    int position = first;
    // The position moves past the object only for an instance method, since the increment is
    // skipped together with the check for a static one.
    if (!method.IsStatic() && !Fits(lua, position++, method.DeclaringType())) {
        return false;
    }
    for (const Parameter& parameter : method.Parameters()) {
        const Type& type = *parameter.type;
        if (type.Shape().isVariadic) {
            while (position <= top && Fits(lua, position, type.Element())) {
                ++position;
            }
            // The loop stops at the first value that does not fit, so the list matches only if it
            // reached the top. Nothing after the list is looked at, so it has to be the last
            // parameter.
            return position > top;
        }
        // Nil passes for an out parameter, in step with `ReadArgument`, which then leaves the
        // fresh value in place.
        if (!Fits(lua, position, type) && !(IsOut(parameter) && lua_isnil(lua, position))) {
            return false;
        }
        ++position;
    }
    return true;
}

namespace {

bool HoldsZeroByte(lua_State* lua, int position) {
    // The text comes with its length, so a zero byte in the middle is seen rather than taken for
    // the end.
    const std::string_view text = ToText(lua, position);
    return text.find('\0') != std::string_view::npos;
}

/// Whether each value goes into its parameter without losing what it says.
bool TakesExactly(lua_State* lua, const Method& method, int first) {
    // Starts at the first argument, behind the object if there is one. The values are expected to
    // have passed `Matches` already, so only losses are looked for here, not misfits.
    int position = first + (method.IsStatic() ? 0 : 1);
    for (const Parameter& parameter : method.Parameters()) {
        const int kind = lua_type(lua, position);
        const TypeKind wanted = parameter.type->Kind();
        if (kind == LUA_TNUMBER && wanted == TypeKind::Integer) {
            const double number = lua_tonumber(lua, position);
            // 2.0 goes into an integer unchanged, while 2.5 would lose its fraction. NaN is
            // unequal to itself and so counts as a loss too.
            if (number != std::trunc(number)) {
                return false;
            }
        }
        const bool isText = wanted == TypeKind::String || wanted == TypeKind::StringView;
        if (kind == LUA_TSTRING && isText && HoldsZeroByte(lua, position)) {
            return false;
        }
        ++position;
    }
    return true;
}

} // namespace

// Picks the first form that fits, or null if none does. If that form would lose part of a value, a
// later one with the same count that takes everything exactly is preferred. Given an integer form
// followed by a floating-point one, 2 goes to the first and 2.5 to the second.
const Method* ChooseOverload(lua_State* lua, std::span<const Method* const> overloads, int first) {
    const auto fits = [&](const Method* method) { return Matches(lua, *method, first); };
    const auto chosen = std::ranges::find_if(overloads, fits);
    if (chosen == overloads.end()) {
        return nullptr;
    }
    // A variadic form is taken as it is; the exactness check walks one value per parameter and
    // does not cover a list of many.
    if ((*chosen)->IsVariadic() || TakesExactly(lua, **chosen, first)) {
        return *chosen;
    }
    const int count = ArgumentCount(**chosen);
    for (const Method* later : std::span(std::next(chosen), overloads.end())) {
        if (!later->IsVariadic() && ArgumentCount(*later) == count && fits(later) &&
            TakesExactly(lua, *later, first)) {
            return later;
        }
    }
    // No later form does better, so the order of the forms decides and the loss is accepted.
    return *chosen;
}

// Tells from the signatures alone whether `ChooseOverload` could ever pass over the first form
// that fits. It takes an earlier form that can lose something, through an integer or text
// parameter, and a later one with the same count. A true answer means only that it may happen for
// some values.
bool MayPreferLaterForms(std::span<const Method* const> overloads) {
    const auto losesInPlaces = [](const Method* method) {
        return std::ranges::any_of(method->Parameters(), [](const Parameter& parameter) {
            const TypeKind kind = parameter.type->Kind();
            return kind == TypeKind::Integer || kind == TypeKind::String || kind == TypeKind::StringView;
        });
    };
    for (std::size_t i = 0; i < overloads.size(); ++i) {
        for (std::size_t j = i + 1; j < overloads.size(); ++j) {
            const bool shareCount = !overloads[i]->IsVariadic() && !overloads[j]->IsVariadic() &&
                                    ArgumentCount(*overloads[i]) == ArgumentCount(*overloads[j]);
            if (shareCount && losesInPlaces(overloads[i])) {
                return true;
            }
        }
    }
    return false;
}

// An empty set counts as not mixed, since `any_of` finds nothing in it.
bool MixesStaticAndInstance(std::span<const Method* const> overloads) {
    return std::ranges::any_of(overloads, &Method::IsStatic) &&
           !std::ranges::all_of(overloads, &Method::IsStatic);
}

std::vector<const Method*> FormsFirst(std::span<const Method* const> overloads, bool areStatic) {
    std::vector<const Method*> ordered(overloads.begin(), overloads.end());
    // The partition must be stable: within each half the forms keep their order, on which
    // `ChooseOverload` relies when several of them fit.
    std::ranges::stable_partition(
        ordered, [areStatic](const Method* method) { return method->IsStatic() == areStatic; });
    return ordered;
}

int Call(lua_State* lua, const Method& method, int first, NumberRule rule) {
    if (const int count = TryTypedCall(lua, &method, first, rule); count != Declined) {
        return count;
    }
    return CallGenerally(lua, method, first, rule);
}

// Pushes a method's result. `owner` is the stack position of the object it came from, 0 for a
// static member, or `NoOwner` if nothing vouches for the address. A list or map returned by
// reference goes out as a live view when its owner is static or a real object, so that script
// changes reach the host's container; everything else goes through `Push`.
void PushResult(lua_State* lua, const Parameter& result, void* address, int owner) {
    const Type& type = *result.type;
    const bool isContainer = type.Kind() == TypeKind::List || type.Kind() == TypeKind::Map;
    const Userdata* object = owner > 0 ? Userdata::At(lua, owner) : nullptr;
    // A record's member lives in a userdata that the collector may free, so it goes out as a copy.
    const bool isLive = isContainer && result.passing == Parameter::ByReference && owner != NoOwner &&
                        (owner == 0 || (object && object->HoldsObject()));
    if (!isLive) {
        return Push(lua, type, address);
    }
    // The view points into the object's own memory, so it holds a reference to the object. A
    // static container needs none.
    const Ref<Object> keeper = owner > 0 ? ToValue(lua, owner).AsObject() : nullptr;
    PushValue(lua, type.Kind() == TypeKind::List ? Value(New<List>(type, address, keeper))
                                                 : New<Map>(type, address, keeper));
}

// Calls a host callback with the script's values from `first` on. It passes `NoOwner`, so a
// container that the callback returns by reference is never handed out as a live view.
int CallCallback(lua_State* lua, Callable& callback, int first) {
    const std::span<const Parameter> signature = callback.GetType().Shape().signature;
    // The result type is read from `signature[0]`, so an empty signature has to be turned away
    // first.
    if (signature.empty()) {
        throw InvalidOperationError("the callback's signature is not known");
    }
    return CallWith(lua, signature[0], signature.subspan(1), first, NumberRule::Truncate, NoOwner,
                    [&](void** arguments, void* result) { callback.Invoke(arguments, result); });
}

// Pushes the value of a property, event or field. The checks run in this order because a getter
// takes precedence, and only a member without one is reached through its address.
void PushMember(lua_State* lua, const Member& member, int self) {
    if (!member.CanRead()) {
        throw InvalidOperationError(member.ToString() + " cannot be read");
    }
    void* object = SelfOf(lua, member, self);
    if (const Method* getter = member.Getter()) {
        CallOn(lua, *getter, object, 0, NumberRule::Truncate, member.IsStatic() ? 0 : self);
        return;
    }

    const Type& type = member.ValueType();
    if (type.Kind() == TypeKind::Event) {
        // The event itself is not handed out. The script gets a fresh `LuaEvent`, which carries
        // its listener back to `AssignEvent`.
        return PushValue(lua, New<LuaEvent>());
    }
    void* field = member.AddressIn(object);
    const bool isContainer = type.Kind() == TypeKind::List || type.Kind() == TypeKind::Map;
    // Only a writable list or map that is static or belongs to an object becomes a live view, so
    // that a script's change to `obj.items` lands in the host's field. One inside a record is
    // pushed like other values, because the record's memory cannot be kept alive through a
    // reference.
    if (!isContainer || !member.CanWrite() || (object && !member.DeclaringType().IsObject())) {
        return Push(lua, type, field);
    }

    const Ref<Object> owner = object ? ToValue(lua, self).AsObject() : nullptr;
    PushValue(lua, type.Kind() == TypeKind::List ? Value(New<List>(type, field, owner))
                                                 : New<Map>(type, field, owner));
}

// Writes the value at stack position `value` through the setter, as an event change, or straight
// into the field. For a setter that position is where its argument is read from, so the object's
// position does not matter to the call.
void AssignMember(lua_State* lua, const Member& member, int self, int value, NumberRule rule) {
    if (!member.CanWrite()) {
        throw InvalidOperationError(member.ToString() + " cannot be written");
    }
    void* object = SelfOf(lua, member, self);
    if (const Method* setter = member.Setter()) {
        CallOn(lua, *setter, object, value, rule, NoOwner);
    } else if (member.Kind() == MemberKind::Event) {
        AssignEvent(lua, member, object, value);
    } else {
        Read(lua, value, member.ValueType(), member.AddressIn(object), rule);
    }
}

// Pushes one function that calls the given forms, of which there must be at least one. A single
// ordinary method gets a direct closure. Constructors take the longer way even with one form, so
// that a misfit is reported as a constructor error and not as a wrong count.
void PushCaller(lua_State* lua, std::span<const Method* const> overloads, const std::string& title) {
    const bool isConstructor = title.ends_with(".New");
    if (overloads.size() == 1 && !isConstructor) {
        if (!PushTyped(lua, overloads[0], overloads[0], CallSingleGenerally, false)) {
            PushBound(lua, overloads[0], CallSingle);
        }
        Fast::Wrap(lua, *overloads[0], false);
        return;
    }

    // The first form is left out of the check because it is the complete method; the others have
    // to be its shortened versions for the count alone to tell them apart.
    const bool choosesByCount =
        !isConstructor && std::ranges::all_of(overloads.subspan(1), &Method::UsesDefaults);
    OverloadSet::Push(lua, overloads, choosesByCount);
    if (isConstructor) {
        Push(lua, "invalid arguments to ctor method: " + title);
    } else if (choosesByCount) {
        // The nil keeps the number of upvalues at two. `CallOverloaded` does not read the text
        // when it chooses by count.
        lua_pushnil(lua);
    } else {
        Push(lua, "invalid arguments to method: " + title);
    }
    const Method* own = isConstructor ? FormWithOwnFunction(overloads) : nullptr;
    if (!own) {
        lua_pushcclosure(lua, CallOverloaded, 2);
        return;
    }
    // The fallback goes in last, behind the set and the text, so `CallOverloaded` finds those two
    // in the same places as in the plain closure above.
    lua_pushcfunction(lua, CallOverloaded);
    lua_pushcclosure(lua, own->TypedLuaFunction(), RecordCallerUpvalue);
    Fast::Wrap(lua, *own, false);
}

namespace {

void PushClassicReader(lua_State* lua, const Member& member) {
    if (PushTyped(lua, member.Getter(), &member, ReadGenerally, true)) {
        return;
    }
    PushBound(lua, &member, [](lua_State* lua) {
        return Protect(lua, [lua] {
            const Member& member = Upvalue<Member>(lua);
            // If the typed call went through, its value is already on top of the stack; otherwise
            // `PushMember` puts one there. Both ways leave one result to return.
            if (TryTypedCall(lua, member.Getter(), AccessorArguments(member)) == Declined) {
                PushMember(lua, member, 1);
            }
            return 1;
        });
    });
}

void PushClassicWriter(lua_State* lua, const Member& member) {
    if (PushTyped(lua, member.Setter(), &member, WriteGenerally, true)) {
        return;
    }
    PushBound(lua, &member, [](lua_State* lua) {
        return Protect(lua, [lua] {
            const Member& member = Upvalue<Member>(lua);
            // The general write runs only after a decline, or the setter would be called twice for
            // one assignment.
            if (TryTypedCall(lua, member.Setter(), AccessorArguments(member)) == Declined) {
                AssignMember(lua, member, 1, 2, NumberRule::Truncate);
            }
            return 0;
        });
    });
}

} // namespace

// The complete reader is pushed first, because the wrap that follows is given no function of its
// own and works from the stack. Properties are wrapped by their getter, plain fields by the
// member's own fast read.
void PushReader(lua_State* lua, const Member& member) {
    PushClassicReader(lua, member);
    if (const Method* getter = member.Getter()) {
        Fast::Wrap(lua, *getter, true);
    } else {
        Fast::WrapField(lua, member, member.FastLuaCalls().read);
    }
}

// The counterpart of `PushReader`: the choice depends on the setter, so a property without one
// takes the field branch here even if it has a getter.
void PushWriter(lua_State* lua, const Member& member) {
    PushClassicWriter(lua, member);
    if (const Method* setter = member.Setter()) {
        Fast::Wrap(lua, *setter, true);
    } else {
        Fast::WrapField(lua, member, member.FastLuaCalls().write);
    }
}

} // namespace Lua
} // namespace Engine
