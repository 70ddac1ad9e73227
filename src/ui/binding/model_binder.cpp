/*
 * Gives access to an object's members by name through reflection. Each call resolves the name with
 * `Find`, then reads, calls or sets the member on the instance, with an argument converted to the
 * parameter's type first. `Command` also handles methods that give a routine, which it starts on
 * the instance when that is a script behaviour. The instance is held weakly, and `Dispose` ends
 * the link to a model.
 */
#include "ui/binding/model_binder.h"

#include "runtime/console.h"
#include "runtime/listeners.h"
#include "runtime/steps.h"
#include "scene/scene_object.h"
#include "ui/binding/converter_helper.h"
#include "ui/binding/reflection_ext.h"

#include <algorithm>

namespace ZqPlugins {

ModelBinder::ModelBinder(const Engine::Ref<Engine::Object>& instance)
    : _myType(instance ? &instance->GetType() : nullptr),
      _instance(instance),
      _insanceBehaviour(instance.As<Engine::ScriptBehaviour>()),
      _bindableInstance(dynamic_cast<IObservableModel*>(instance.Get())),
      _handler([](Engine::Ref<ObservableMessage>) {}) {
    if (_bindableInstance && _bindableInstance != this) {
        _bindableInstance->AddObserver(_handler);
    }
}

void ModelBinder::RemoveObserver(const ObservableMessageHandler& observer) {
    Engine::RemoveListener(_onBindingEvent, observer);
}

const Engine::Member* ModelBinder::Find(const std::string& memberName) const {
    // A model's own binder is made while the model is still being built, so its class is read here.
    const Engine::Ref<Engine::Object> instance = _instance.Lock();
    // Once the instance is gone, the class seen by the constructor still resolves names; after
    // `Dispose` neither is left and every name is logged as not found.
    const Engine::Type* type = instance ? &instance->GetType() : _myType;
    const Engine::Member* member = type ? ReflectionExt::GetRuntimeMember(*type, memberName) : nullptr;
    if (!member) {
        Engine::Console::LogError("Member not found ! " + memberName + " " + (type ? type->FullName() : ""));
    }
    return member;
}

Engine::Value ModelBinder::GetValue(const std::string& memberName) {
    const Engine::Member* member = Find(memberName);
    return member ? ReflectionExt::GetMemberValue(*member, Engine::Value(_instance.Lock())) : Engine::Value();
}

Engine::Value ModelBinder::GetValue(const std::string& memberName, const Engine::Value& paramater) {
    const Engine::Member* member = Find(memberName);
    if (!member) {
        return {};
    }
    // The argument matters only to a method; for any other member, or when it is nil, the member
    // is read as if none had been passed.
    if (member->Kind() != Engine::MemberKind::Method || paramater.IsNil()) {
        return ReflectionExt::GetMemberValue(*member, Engine::Value(_instance.Lock()));
    }
    const Engine::Type* parameterType = ReflectionExt::GetParamaterType(member);
    if (!parameterType) {
        return ReflectionExt::GetMemberValue(*member, Engine::Value(_instance.Lock()));
    }
    const Engine::Value argument = ConverterHelper::ConvertTo(parameterType, paramater);
    // The first overload with exactly one parameter is called; if there is none, the answer is
    // empty.
    for (const Engine::Ref<Engine::Method>& method : member->Overloads()) {
        if (method->Parameters().size() == 1) {
            return method->Call(Engine::Value(_instance.Lock()), {&argument, 1});
        }
    }
    return {};
}

void ModelBinder::Command(const std::string& memberName, const Engine::Value& paramater) {
    const Engine::Member* member = Find(memberName);
    if (!member) {
        return;
    }
    // Converted before anything is set, so text that does not parse throws and leaves the member
    // unchanged.
    const Engine::Value argument =
        ConverterHelper::ConvertTo(ReflectionExt::GetParamaterType(member), paramater);
    const bool givesRoutine = member->Kind() == Engine::MemberKind::Method &&
                              &ReflectionExt::GetMemberType(*member) == &Engine::TypeOf<Engine::Steps>();
    if (!givesRoutine) {
        ReflectionExt::SetMemberValue(*member, Engine::Value(_instance.Lock()), argument);
        return;
    }
    // A nil argument calls the method bare; otherwise `GetValue` picks the overload with one
    // parameter.
    const Engine::Value routine =
        argument.IsNil() ? ReflectionExt::GetMemberValue(*member, Engine::Value(_instance.Lock()))
                         : GetValue(memberName, argument);
    // The method has already been called by this point; without a live script behaviour to run it,
    // its routine is dropped.
    const Engine::Ref<Engine::ScriptBehaviour> component = _insanceBehaviour.Lock();
    if (!component) {
        return;
    }
    if (!component->sceneObject().ActiveInHierarchy()) {
        Engine::Console::LogError("Behavior is inactive ! " + component->ToString());
    }
    component->StartRoutine(Engine::Steps(routine.AsObject<Engine::Enumerator>()),
                            std::string(member->Name()));
}

void ModelBinder::Dispose() {
    // `_bindableInstance` is a raw pointer that does not keep the model alive, so it is used only
    // after `_instance` tests as set.
    if (_bindableInstance && _instance && _bindableInstance != this) {
        _bindableInstance->RemoveObserver(_handler);
    }
    // With these cleared, a second call skips the removal above.
    _myType = nullptr;
    _instance = nullptr;
    _insanceBehaviour = nullptr;
    _bindableInstance = nullptr;
}

} // namespace ZqPlugins
