#include "lua_host/helpers/object_event_handlers.h"

#include "reflect/member.h"
#include "runtime/console.h"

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

} // namespace

bool ObjectEventHandlers::AddEventListener(const Ref<Object>& object, const std::string& member,
                                           const Ref<LuaTable>& instance, const Ref<LuaFunction>& function) {
    const Member* event = object && function ? object->GetType().FindMember(member) : nullptr;
    if (!event || event->Kind() != MemberKind::Event || event->IsStatic()) {
        Console::LogError("No event " + member + " on " +
                          (object ? object->GetType().FullName() : "nothing"));
        return false;
    }
    auto* listeners =
        static_cast<EventBase*>(event->AddressIn(SelfAddress(event->DeclaringType(), Value(object))));
    listeners->AddCallable(
        New<ObjectEventListener>(event->ValueType().Element(), Weak<Object>(object), instance, function));
    return true;
}

} // namespace LuaFramework
