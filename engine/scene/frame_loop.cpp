/*
 * Runs a frame as a fixed sequence of phases, behaviour passes and routine resumptions, tells
 * behaviours of application events, and takes the engine down. Behaviours act first, drawing
 * follows, and destruction comes last, so that what was marked during the frame exists until it
 * has been presented. Listeners and event hooks run guarded, one by one.
 */
#include "scene/frame_loop.h"

#include "host/application.h"
#include "host/key_value_store.h"
#include "runtime/lifetime.h"
#include "runtime/main_thread.h"
#include "scene/time.h"
#include "scene/world.h"

namespace Engine {
namespace {

using Moment = RunningRoutine::Moment;

struct Phases {
    // Sized by Shutdown, which must stay the highest phase, as On uses the phase as an unchecked
    // index.
    std::array<Event<void()>, static_cast<int>(FramePhase::Shutdown) + 1> events;
};

bool isInFrame = false;

} // namespace

Event<void()>& FrameLoop::On(FramePhase phase) {
    return Immortal<Phases>().events[static_cast<int>(phase)];
}

void FrameLoop::RunPhase(FramePhase phase) {
    On(phase).ForEach([](const Action& listener) { Guarded(listener); });
}

void FrameLoop::RunFrame() {
    if (isInFrame) {
        throw InvalidOperationError("A frame cannot be run from inside a frame.");
    }
    // Stays set until the function is left, so a hook that asks for another frame gets the
    // exception above.
    const ScopedValue inFrame(isInFrame, true);
    World& world = World::Get();

    Time::BeginFrame();
    if (Time::FrameStep() > 0) {
        Jobs::WaitUntilIdle();
    }
    MainThread::RunPosted();
    RunPhase(FramePhase::Begin);
    RunFirstFrames();
    RunPhysicsSteps();
    RunPhase(FramePhase::Input);

    // Repeated before each later pass, so that newcomers get OnFirstFrame before their first tick.
    // One enabled in a physics step can still tick in this frame; one enabled during Tick gets its
    // first LateTick now and its first Tick in the next frame.
    RunFirstFrames();
    world.Pass(Behaviour::TickPass).ForEach([](Behaviour& behaviour) { behaviour.Tick(); });
    world.ResumeRoutines(Moment::AfterTick);
    RunPhase(FramePhase::Animation);

    RunFirstFrames();
    world.Pass(Behaviour::LatePass).ForEach([](Behaviour& behaviour) { behaviour.LateTick(); });
    RunPhase(FramePhase::Prepare);
    RunPhase(FramePhase::Draw);
    world.Pass(Behaviour::GuiPass).ForEach([](Behaviour& behaviour) { behaviour.OnImmediateGui(); });
    RunPhase(FramePhase::Overlay);
    world.ResumeRoutines(Moment::EndOfFrame);
    RunPhase(FramePhase::Present);

    world.DestroyWhatIsDue();
    // Follows the destruction, so that objects destroyed just above can be let go in the same
    // frame.
    MainThread::ReleaseNow();
}

void FrameLoop::RunFirstFrames() {
    // What a first frame creates gets its own at once, but an endless chain must not hold up the frame.
    constexpr int MaxRounds = 16;
    TickList& pending = World::Get().Pass(Behaviour::FirstFramePass);
    for (int round = 0; round < MaxRounds && !pending.IsEmpty(); ++round) {
        pending.ForEach([](Behaviour& behaviour) { behaviour.RunFirstFrame(); });
    }
}

void FrameLoop::RunPhysicsSteps() {
    // A frame may hold no step, one or several. In each, the behaviours tick before the Physics
    // listeners run.
    while (Time::NextPhysicsStep()) {
        World::Get().Pass(Behaviour::PhysicsPass).ForEach([](Behaviour& behaviour) {
            behaviour.PhysicsTick();
        });
        RunPhase(FramePhase::Physics);
    }
}

void FrameLoop::Shutdown() {
    // Behaviours hear of the end while the world is still whole. Jobs are stopped before the world
    // is cleared, and again after the Shutdown listeners, which may have started more. The store
    // closes late, so that hooks and listeners can still use it.
    TellAll([](Behaviour& behaviour) { behaviour.OnQuit(); });
    Guarded(Application::Quitting);
    Jobs::Stop();
    MainThread::RunPosted();
    World::Get().Clear();
    RunPhase(FramePhase::Shutdown);
    Jobs::Stop();
    MainThread::ReleaseNow();
    KeyValueStore::Close();
    Time::Reset();
}

void FrameLoop::TellFocusChanged(bool hasFocus) {
    TellAll([=](Behaviour& behaviour) { behaviour.OnFocusChanged(hasFocus); });
}

void FrameLoop::TellPauseChanged(bool isPaused) {
    TellAll([=](Behaviour& behaviour) { behaviour.OnPauseChanged(isPaused); });
    if (isPaused) {
        // Saved after the hooks, so that what they store on a pause is included.
        KeyValueStore::Save();
    }
}

void FrameLoop::TellSceneLoaded() {
    TellAll([](Behaviour& behaviour) { behaviour.OnSceneLoaded(); });
}

void FrameLoop::TellAll(const std::function<void(Behaviour&)>& tell) {
    for (const Ref<Component>& component : SceneObject::FindComponents(TypeOf<Behaviour>())) {
        // An earlier hook may have destroyed this one, in which case its reference tests false.
        if (component) {
            Guarded([&] { tell(static_cast<Behaviour&>(*component)); });
        }
    }
}

} // namespace Engine
