/*
 * Delivers an animation event as a reflected method call. `Fire` walks the components of an active
 * object, skipping disabled behaviours, and `TryCall` looks on each for an instance method of the
 * event's name that takes no parameter or one that `ArgumentFor` can fill. The first overload that
 * fits is called, and the search on that component ends there.
 */
#include "animation/animation_event.h"

#include "reflect/member.h"
#include "runtime/console.h"
#include "scene/behaviour.h"
#include "scene/scene_object.h"

namespace Engine {
namespace {

/// The argument that fills the method's one parameter, or none when these cannot.
std::optional<Value> ArgumentFor(const Type& parameter, const AnimationEvent& event) {
    if (parameter.IsA(TypeOf<std::string>())) {
        return Value(event.stringParameter);
    }
    if (parameter.IsA(TypeOf<int>())) {
        return Value(event.intParameter);
    }
    if (parameter.IsA(TypeOf<float>())) {
        return Value(event.floatParameter);
    }
    if (parameter.IsA(TypeOf<AnimationEvent>())) {
        return Value(event);
    }
    // A null reference fills no parameter, so the method is passed over rather than called with
    // null.
    if (event.objectReferenceParameter && event.objectReferenceParameter->GetType().IsA(parameter)) {
        return Value(event.objectReferenceParameter);
    }
    return std::nullopt;
}

bool TryCall(Component& component, const AnimationEvent& event) {
    for (const Method* method : component.GetType().FindMethods(event.functionName)) {
        const auto parameters = method->Parameters();
        if (parameters.size() > 1 || method->IsStatic()) {
            continue;
        }
        // An empty `Value` stands in for a method without parameters: it makes `argument` engaged,
        // and the length of 0 given to `Call` keeps it from being passed on.
        const std::optional<Value> argument =
            parameters.empty() ? Value() : ArgumentFor(*parameters[0].type, event);
        if (argument) {
            method->Call(Value(component), {&*argument, parameters.size()});
            return true;
        }
    }
    return false;
}

} // namespace

void AnimationEvent::Fire(SceneObject& target) const {
    if (!target.ActiveInHierarchy()) {
        return;
    }
    bool wasReceived = false;
    // A copy, as a called method may add or remove components.
    const std::vector<Ref<Component>> components = target.Components();
    for (const Ref<Component>& component : components) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(component.Stored());
        if (component && (!behaviour || behaviour->Enabled())) {
            Guarded([&] { wasReceived |= TryCall(*component, *this); });
        }
    }
    if (!wasReceived) {
        Console::LogError("The animation event " + functionName + " on " + target.Name() +
                          " has no receiver.");
    }
}

} // namespace Engine
