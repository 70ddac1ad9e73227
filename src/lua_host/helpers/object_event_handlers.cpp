#include "lua_host/helpers/object_event_handlers.h"

#include "reflect/member.h"
#include "reflect/storage.h"
#include "runtime/console.h"

#include <algorithm>
#include <unordered_map>

namespace LuaFramework {

using namespace Engine;

namespace {

/// Calls a Lua function with its instance and the event's sender before the event's own values.
class ObjectEventListener final : public Callable {
public:
    ObjectEventListener(const Type& delegateType, Weak<Object> sender, Ref<LuaTable> instance,
                        Ref<LuaFunction> function)
        : _sender(std::move(sender)), _instance(std::move(instance)), _function(std::move(function)) {
        SetDelegateType(delegateType);
    }

    void Invoke(void** arguments, void*) override {
        Params<Value> values = {Value(_instance), Value(_sender.Lock())};
        for (const Parameter& parameter : GetType().Shape().signature.subspan(1)) {
            values.push_back(Value::Load(*parameter.type, *arguments++));
        }
        _function->Invoke(values);
    }

    Ref<Object> Target() const override { return _function; }

private:
    Weak<Object> _sender;
    Ref<LuaTable> _instance;
    Ref<LuaFunction> _function;
};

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
    for (const Method* method : eventType.FindMethods("AddListener")) {
        const auto parameters = method->Parameters();
        if (parameters.size() == 1 && parameters[0].type->Kind() == TypeKind::Delegate &&
            IsSupportedShape(*parameters[0].type)) {
            found = method;
            break;
        }
    }
    return chosen[&eventType] = found;
}

/// Where a property or field of the object keeps its event.
void* EventAddress(const Member& member, void* self) {
    if (const Method* getter = member.Getter()) {
        if (getter->Result().passing == Parameter::ByValue) {
            return nullptr;
        }
        void* address = nullptr;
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
    void* self = SelfAddress(found->DeclaringType(), Value(object));
    if (found->Kind() == MemberKind::Event) {
        static_cast<EventBase*>(found->AddressIn(self))
            ->AddCallable(New<ObjectEventListener>(found->ValueType().Element(), Weak<Object>(object),
                                                   instance, function));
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
    DelegateBase listener(New<ObjectEventListener>(listenerType, Weak<Object>(object), instance, function));
    void* arguments[] = {&listener};
    addListener->Invoke(event, arguments, nullptr);
    return true;
}

} // namespace LuaFramework
