/*
 * Calls a method or sets a settable member on a weakly held target, looked up by name at each
 * call. The constructor checks the name, so a bad one fails when the call is made up and not when
 * the event fires.
 */
#include "scene/saved_call.h"

namespace Engine {

SavedCall::SavedCall(const Type& delegateType, EngineObject& target, std::string method, Value argument)
    : _target(target), _method(std::move(method)), _argument(std::move(argument)) {
    SetDelegateType(delegateType);
    const Member* member = target.GetType().FindMember(_method);
    if (!member || (member->Kind() != MemberKind::Method && !member->Setter())) {
        throw ArgumentError(target.GetType().FullName() + " has no method " + _method);
    }
}

void SavedCall::Invoke(void** arguments, void*) {
    const Ref<EngineObject> target = _target.Lock();
    if (!target) {
        return;
    }
    const auto signature = GetType().Shape().signature;
    // Entry 0 of the signature is no argument, so `arguments[0]` has the type of entry 1. With a
    // single entry there is nothing to pass on and the argument stays nil.
    const bool passesOn = _argument.IsNil() && signature.size() > 1;
    const Value argument = passesOn ? Value::Load(*signature[1].type, arguments[0]) : _argument;

    if (const Member* member = target->GetType().FindMember(_method); member->Setter()) {
        member->SetValue(target, argument);
    } else if (!CallByName(*target, _method, argument)) {
        throw ArgumentError(member->ToString() + " cannot take \"" + argument.ToString() + "\".");
    }
}

Ref<SavedCall> SavedCall::Remapped(const std::function<Object*(Object*)>& remap) const {
    if (!_target) {
        return nullptr;
    }
    // `remap` must answer an object for the target, since the result is dereferenced.
    const Value argument = _argument.IsObject() ? remap(_argument.AsObject().Stored()) : _argument;
    return New<SavedCall>(GetType(), static_cast<EngineObject&>(*remap(_target.Get())), _method, argument);
}

} // namespace Engine
