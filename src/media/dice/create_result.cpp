/*
 * Throws the dice with the same launch values each time and records them from one overlay button.
 * The button replaces the group, then empties the lists and starts sampling, which the base class
 * ends once the dice are still. The recording is kept in static members because the collision
 * callback has no recorder object to work on.
 */
#include "media/dice/create_result.h"

#include "host/screen.h"
#include "immediate/gui.h"
#include "media/dice/dice_collision_reporter.h"
#include "physics/rigidbody.h"
#include "runtime/console.h"
#include "runtime/format.h"

namespace ZqFrame {

std::array<std::vector<Engine::Vector3>, 3> CreateResult::Poss;
std::array<std::vector<Engine::Quaternion>, 3> CreateResult::quaternions;
std::vector<int> CreateResult::CollisionFrames;
std::array<Engine::Weak<Engine::SceneObject>, 3> CreateResult::Dice;
std::array<int, 3> CreateResult::Result = {};
int CreateResult::FrameCount = 0;
std::string CreateResult::saveName = "result14";

CreateResult::CreateResult() = default;

void CreateResult::AddCollisonFrame() {
    DiceRecorder::AddCollisonFrame(Statics());
}

// Bundles references to this class's own statics, in the member order of Recording, so its
// recording stays apart from that of the other recorder.
DiceRecorder::Recording CreateResult::Statics() {
    return {Poss, quaternions, CollisionFrames, Dice, Result, FrameCount, saveName};
}

Engine::Ref<Engine::SceneObject> CreateResult::CreateDice() {
    Engine::Console::Log(
        Engine::Format("CreateDice:{0}", DiceTemplate ? DiceTemplate->Name() : std::string()));
    const Engine::Ref<Engine::SceneObject> group = Place(*DiceTemplate);
    for (const Engine::Ref<Engine::Rigidbody>& body : Bodies(*group)) {
        body->AddForce(Engine::Vector3(0, 0, 1) * Power);
        // Set on every die that has a body; the three share one callback, and AddCollisonFrame
        // merges their reports within a step.
        body->sceneObject().GetOrAddComponent<DiceCollisionReporter>()->Reported = &AddCollisonFrame;
        // Speed is -10 by default, which sends the dice downwards at the start.
        body->SetVelocity({0, Speed, 0});
    }
    return group;
}

void CreateResult::OnImmediateGui() {
    const float middle = static_cast<float>(Engine::Screen::Height() / 2);
    Engine::GuiStyle button = Engine::GuiStyle::Button();
    button.fontSize = 20;
    button.textColor = Engine::Color::Black();
    if (Engine::Gui::Button({0, middle - 50, 150, 50}, "开始录制", button)) {
        // The new dice must be in place before sampling starts, since the physics step reads the
        // static dice that the throw fills in.
        Rethrow();
        StartRecords();
    }
    DrawCommonControls(middle, {0, middle, 100, 30}, 20);
}

} // namespace ZqFrame
