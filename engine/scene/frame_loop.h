#pragma once

#include "runtime/event.h"

namespace Engine {

class Behaviour;

/// Where the engine's other parts do their work, in the order of a frame.
enum class FramePhase {
    /// After the tasks posted from other threads, before the pending `OnFirstFrame`s.
    Begin,
    /// Once for every physics step, after the behaviours' `PhysicsTick`.
    Physics,
    /// Before every `Tick`.
    Input,
    /// After the routines, before every `LateTick`.
    Animation,
    /// After every `LateTick`: what must be settled before anything is drawn.
    Prepare,
    Draw,
    /// After every `OnImmediateGui`: what goes over the drawn frame.
    Overlay,
    /// After the end-of-frame waits, before destruction.
    Present,
    /// Not part of a frame: after `Shutdown` has destroyed the scene.
    Shutdown,
};

/// Runs frames. A frame is: pending `OnFirstFrame`s, physics steps, input events, every `Tick`, routines,
/// animation, every `LateTick`, drawing, every `OnImmediateGui`, end-of-frame waits, destruction. An
/// exception goes to the console and the frame goes on.
class FrameLoop {
public:
    /// Listeners stay for the life of the process.
    static Event<void()>& On(FramePhase phase);

    static void RunFrame();

    /// Tells the behaviours of the quit, destroys the scene, saves the settings and resets the clocks.
    static void Shutdown();

    static void TellFocusChanged(bool hasFocus);
    static void TellPauseChanged(bool isPaused);
    static void TellSceneLoaded();

private:
    static void RunPhase(FramePhase phase);
    static void RunFirstFrames();
    static void RunPhysicsSteps();
    static void TellAll(const std::function<void(Behaviour&)>& tell);
};

} // namespace Engine
