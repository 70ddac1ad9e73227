/*
 * Hooks a Lua function to an event that is found by its member name through reflection. The member
 * is looked up first, then `createListener` makes a delegate of the type the event expects, and
 * the delegate is added. Native events take it directly, while widget events take it through their
 * own reflected `AddListener`, whose choice is cached per event type. Failed checks are logged and
 * return false before anything is added.
 */
#include "lua_host/helpers/object_event_handlers.h"

#include "reflect/member.h"
#include "reflect/storage.h"
#include "runtime/console.h"

#include <algorithm>
#include <unordered_map>

namespace LuaFramework {

using namespace Engine;

namespace {

/// The widget events' shapes that can be hooked, in the order they are tried: no argument, then a text, a
/// 32-bit integer, a float or a boolean.
bool IsSupportedShape(const Type& listener) {
    static const Type* const shapes[] = {&TypeOf<Delegate<void()>>(), &TypeOf<Delegate<void(std::string)>>(),
                                         &TypeOf<Delegate<void(int)>>(), &TypeOf<Delegate<void(float)>>(),
                                         &TypeOf<Delegate<void(bool)>>()};
    return std::ranges::any_of(
        shapes, [&listener](const Type* shape) { return HaveSameSignature(*shape, listener); });
}

/// The `AddListener` of a widget event whose callback has one of the supported shapes.
const Method* AddListenerOf(const Type& eventType) {
    static std::unordered_map<const Type*, const Method*> chosen;
    if (const auto known = chosen.find(&eventType); known != chosen.end()) {
        return known->second;
    }
    const Method* found = nullptr;
    // The first overload that fits wins, so the order of `FindMethods` decides between several.
    for (const Method* method : eventType.FindMethods("AddListener")) {
        const auto parameters = method->Parameters();
        if (parameters.size() == 1 && parameters[0].type->Kind() == TypeKind::Delegate &&
            IsSupportedShape(*parameters[0].type)) {
            found = method;
            break;
        }
    }
    // Null is stored as well, so an unsupported event type is searched only once.
    return chosen[&eventType] = found;
}

/// Where a property or field of the object keeps its event.
void* EventAddress(const Member& member, void* self) {
    if (const Method* getter = member.Getter()) {
        // A getter that returns by value yields a temporary copy, and a listener added to it would
        // be lost with it.
        if (getter->Result().passing == Parameter::ByValue) {
            return nullptr;
        }
        void* address = nullptr;
        // The getter returns a reference, so what it writes into `address` is the event's
        // location.
        getter->Invoke(self, nullptr, &address);
        return address;
    }
    return member.AddressIn(self);
}

} // namespace

bool ObjectEventHandlers::AddEventListener(const Ref<Object>& object, const std::string& member,
                                           const Ref<LuaTable>& instance, const Ref<LuaFunction>& function) {
    const Member* found = object ? object->GetType().FindMember(member) : nullptr;
    if (!found || found->IsStatic() ||
        (found->Kind() != MemberKind::Property && found->Kind() != MemberKind::Field &&
         found->Kind() != MemberKind::Event)) {
        Console::LogError("Event property or field not find,property:" + member +
                          " object:" + (object ? object->ToString() : ""));
        return false;
    }
    // `createListener` has to be set before the first hook.
    if (!createListener) {
        Console::LogError("No listener can be made for the event " + member + " of " + object->ToString());
        return false;
    }
    // The address is taken for the declaring type, which may be a base of the object's own class.
    void* self = SelfAddress(found->DeclaringType(), Value(object));
    if (found->Kind() == MemberKind::Event) {
        static_cast<EventBase*>(found->AddressIn(self))
            ->AddCallable(
                createListener(found->ValueType().Element(), function, instance, Weak<Object>(object)));
        return true;
    }
    const Method* addListener = AddListenerOf(found->ValueType());
    void* event = addListener ? EventAddress(*found, self) : nullptr;
    if (!event) {
        Console::LogError("Event type not supported! field:" + member +
                          " target object:" + object->ToString());
        return false;
    }
    const Type& listenerType = *addListener->Parameters()[0].type;
    // The object is passed as a weak reference, so a listener held by the object's own event does
    // not keep that object alive.
    DelegateBase listener(createListener(listenerType, function, instance, Weak<Object>(object)));
    // `Invoke` takes the address of each argument, so `listener` must live until the call returns.
    void* arguments[] = {&listener};
    addListener->Invoke(event, arguments, nullptr);
    return true;
}

} // namespace LuaFramework
