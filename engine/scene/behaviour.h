#pragma once

#include "runtime/steps.h"
#include "scene/component.h"
#include "scene/routine.h"

#include <array>

namespace Engine {

/// A component that can be switched off and that takes part in the frame. It is only called for the per-frame
/// hooks that its class overrides.
class ZQ_CLASS Behaviour : public Component {
public:
    ~Behaviour() override;

    ZQ_PROPERTY bool Enabled() const { return _enabled; }
    ZQ_PROPERTY void SetEnabled(bool enabled);
    ZQ_PROPERTY bool IsActiveAndEnabled() const { return _enabled && IsOnActiveObject(); }

protected:
    /// Each time it becomes, or ceases to be, both enabled and on an active object.
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    /// Once, before the first of the three below.
    virtual void OnFirstFrame();
    virtual void PhysicsTick();
    virtual void Tick();
    /// After every behaviour's `Tick`, the routines and the animation.
    virtual void LateTick();
    /// Once a frame, after it is drawn: the place for the controls of the immediate-mode pass (`Gui`).
    virtual void OnImmediateGui();

    /// These go to every behaviour on an active object, enabled or not.
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnPauseChanged(bool /*isPaused*/) {}
    virtual void OnQuit() {}
    virtual void OnSceneLoaded() {}

private:
    friend class FrameLoop;
    friend class ScriptBehaviour;
    friend class TickList;
    friend class World;

    enum Pass { FirstFramePass, PhysicsPass, TickPass, LatePass, GuiPass, PassCount };
    using Hook = void (Behaviour::*)();
    static constexpr std::array<Hook, PassCount> Hooks = {&Behaviour::OnFirstFrame, &Behaviour::PhysicsTick,
                                                          &Behaviour::Tick, &Behaviour::LateTick,
                                                          &Behaviour::OnImmediateGui};

    void Refresh() override;
    bool Overrides(Pass pass) const;
    void JoinPasses();
    void LeavePasses();
    void RunFirstFrame();

    /// Its place in each pass's list, or -1.
    std::array<int, PassCount> _places = {-1, -1, -1, -1, -1};
    ZQ_FIELD bool _enabled = true;
    bool _isActivated = false;
    bool _hadFirstFrame = false;
};

/// A behaviour that can run routines. They go on while it is disabled, and end when it is destroyed or its
/// object becomes inactive.
class ZQ_CLASS ScriptBehaviour : public Behaviour {
public:
    /// Runs the first step inside the call. On an inactive object it logs an error and answers none.
    RoutineHandle StartRoutine(Steps steps, std::string name = {});

    /// A routine may stop itself; its step then runs on to its next yield.
    void StopRoutine(const RoutineHandle& routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();

private:
    friend class RunningRoutine;

    void Refresh() override;

    std::vector<RoutineHandle> _routines;
};

} // namespace Engine
