/*
 * Keeps each behaviour in the per-frame lists that call its hooks while it is enabled on an active
 * object, and runs routines for scripts. Changes of the enabled flag and of the object's state
 * both arrive at Refresh, which joins or leaves the lists and then calls the matching hook. A
 * behaviour with its own OnFirstFrame waits in that list alone until RunFirstFrame moves it to the
 * others.
 */
#include "scene/behaviour.h"

#include "runtime/abi.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "scene/world.h"

namespace Engine {

Behaviour::~Behaviour() {
    LeavePasses();
}

// Defined here so that each has one address to tell an override from.
void Behaviour::OnFirstFrame() {}
void Behaviour::PhysicsTick() {}
void Behaviour::Tick() {}
void Behaviour::LateTick() {}
void Behaviour::OnImmediateGui() {}

void Behaviour::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled) {
        Refresh();
    }
}

void Behaviour::Refresh() {
    Component::Refresh();
    if (_isActivated == (_isCreated && IsActiveAndEnabled())) {
        return;
    }
    // Flipped before the hook runs, so an OnActivate that disables its own behaviour re-enters
    // with the state settled and gets its OnDeactivate.
    _isActivated = !_isActivated;
    if (_isActivated) {
        JoinPasses();
        Guarded([this] { OnActivate(); });
    } else {
        LeavePasses();
        Guarded([this] { OnDeactivate(); });
    }
}

bool Behaviour::Overrides(Pass pass) const {
    // A pointer to a virtual method names a slot, not a function, so both sides are resolved. An
    // override with an empty body still counts.
    return Abi::VirtualTarget(*this, Hooks[pass]) != Abi::VirtualTarget(Immortal<Behaviour>(), Hooks[pass]);
}

void Behaviour::JoinPasses() {
    if (!_hadFirstFrame && Overrides(FirstFramePass)) {
        return World::Get().Pass(FirstFramePass).Add(*this);
    }
    for (const Pass pass : {PhysicsPass, TickPass, LatePass, GuiPass}) {
        if (Overrides(pass)) {
            World::Get().Pass(pass).Add(*this);
        }
    }
}

void Behaviour::LeavePasses() {
    for (int pass = 0; pass < PassCount; ++pass) {
        World::Get().Pass(pass).Remove(*this);
    }
}

void Behaviour::RunFirstFrame() {
    // Must be set before JoinPasses, which would otherwise put the behaviour back in the
    // first-frame list.
    _hadFirstFrame = true;
    LeavePasses();
    JoinPasses();
    OnFirstFrame();
}

RoutineHandle ScriptBehaviour::StartRoutine(Steps steps, std::string name) {
    if (!steps) {
        throw ArgumentError("There is no routine to start.");
    }
    if (!IsOnActiveObject()) {
        Console::LogError("A routine cannot be started on " + ToString() +
                          " because its object is inactive.");
        return nullptr;
    }
    const RoutineHandle routine = New<RunningRoutine>(*this, std::move(steps), std::move(name));
    // Listed before its first step, so that the step can already stop it by name.
    _routines.push_back(routine);
    World::Get().AddRoutine(routine);
    routine->Resume();
    return routine;
}

void ScriptBehaviour::StopRoutine(const RoutineHandle& routine) {
    if (routine) {
        routine->Stop();
    }
}

void ScriptBehaviour::StopRoutine(std::string_view name) {
    for (const RoutineHandle& routine : std::vector(_routines)) {
        if (!name.empty() && routine->Name() == name) {
            routine->Stop();
        }
    }
}

void ScriptBehaviour::StopAllRoutines() {
    for (const RoutineHandle& routine : std::exchange(_routines, {})) {
        routine->Stop();
    }
}

void ScriptBehaviour::Refresh() {
    // Routines end before OnDeactivate is called. Merely disabling the behaviour leaves them
    // running.
    if (!IsOnActiveObject()) {
        StopAllRoutines();
    }
    Behaviour::Refresh();
}

} // namespace Engine
