/*
 * Lets an operator throw, disturb and record dice through keys or overlay buttons. A start throws
 * a new group and then empties the lists, after which the base class samples the dice at each
 * physics step until a stop clears the recording flag. The dice report collisions through a static
 * callback, so the recording lives in static members that Statics hands to the base class by
 * reference.
 */
#include "media/dice/creat_lucky_dice_result.h"

#include "canvas/text.h"
#include "host/screen.h"
#include "immediate/gui.h"
#include "input/input.h"
#include "math/random.h"
#include "media/dice/dice_collision_reporter.h"
#include "physics/rigidbody.h"
#include "runtime/console.h"

namespace ZqFrame {
namespace {

constexpr float ShakeSeconds = 1.1f;

} // namespace

std::array<std::vector<Engine::Vector3>, 3> CreatLuckyDiceResult::Poss;
std::array<std::vector<Engine::Quaternion>, 3> CreatLuckyDiceResult::quaternions;
std::vector<int> CreatLuckyDiceResult::CollisionFrames;
std::array<Engine::Weak<Engine::SceneObject>, 3> CreatLuckyDiceResult::Dice;
std::array<int, 3> CreatLuckyDiceResult::Result = {};
int CreatLuckyDiceResult::FrameCount = 0;
std::string CreatLuckyDiceResult::saveName = "14";

CreatLuckyDiceResult::CreatLuckyDiceResult() = default;

void CreatLuckyDiceResult::AddCollisonFrame() {
    DiceRecorder::AddCollisonFrame(Statics());
}

// The initialisers follow the member order of Recording. All but the values behind them are
// references, so what the base class writes lands in the static members.
DiceRecorder::Recording CreatLuckyDiceResult::Statics() {
    return {Poss, quaternions, CollisionFrames, Dice, Result, FrameCount, saveName};
}

Engine::Ref<Engine::SceneObject> CreatLuckyDiceResult::CreateDice() {
    const Engine::Ref<Engine::SceneObject> group = Place(*DiceTemplate);
    for (const Engine::Ref<Engine::Rigidbody>& body : Bodies(*group)) {
        // Reuses a reporter that the die already has, so that one collision is not reported by two
        // of them.
        body->sceneObject().GetOrAddComponent<DiceCollisionReporter>()->Reported = &AddCollisonFrame;
        body->AddForce(PowerFoward * Power);
        // Each die draws its own sideways speeds: with Speed at 35, x and z lie between -35 and 35
        // and y is 35.
        body->SetVelocity(
            {Engine::Random::Range(-Speed, Speed), Speed, Engine::Random::Range(-Speed, Speed)});
    }
    return group;
}

// Acts on the group in hand and leaves the lists alone, so a running recording simply goes on. The
// new velocity has no sideways part, unlike the one a throw starts with.
void CreatLuckyDiceResult::AddForceIndice() {
    for (const Engine::Ref<Engine::Rigidbody>& body : Bodies(*DiceObj)) {
        body->AddForce(PowerFoward * Power);
        body->SetVelocity({0, Speed, 0});
    }
}

void CreatLuckyDiceResult::AddForceInPre() {
    if (!PrePower.empty()) {
        static_cast<void>(PrePower[Engine::Random::RangeInt(0, static_cast<int>(PrePower.size()))]);
    }
    // Replaces the velocity the dice had. With PreSpeed at 10, each die gets 10 upwards and its
    // own x and z between -10 and 10.
    for (const Engine::Ref<Engine::Rigidbody>& body : Bodies(*DiceObj)) {
        body->SetVelocity({Engine::Random::Range(-PreSpeed, PreSpeed), PreSpeed,
                           Engine::Random::Range(-PreSpeed, PreSpeed)});
    }
}

// Only informs the operator: the recording goes on after the message until it is stopped.
Engine::Steps CreatLuckyDiceResult::Timer() {
    co_yield Engine::WaitSeconds(ShakeSeconds);
    if (Timeing) {
        Timeing->SetText("到点了");
    }
    Engine::Console::Log("录制:震荡结束");
}

// Clears the flag but keeps the lists, which ViewRecords reads afterwards.
void CreatLuckyDiceResult::StopRecording() {
    RecordStart = false;
    Engine::Console::Log("结束录制");
}

void CreatLuckyDiceResult::Tick() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::S)) {
        AddForceInPre();
    }
    if (Engine::Input::GetKeyDown(Engine::KeyCode::D)) {
        AddForceIndice();
    }
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Space)) {
        return;
    }
    // Space works as a toggle, and the return below keeps the press that stops a recording from
    // starting the next one.
    if (RecordStart) {
        StopRecording();
        if (Timeing) {
            Timeing->SetText("");
        }
        return;
    }
    // The throw comes first because it points the static dice at the new group, which the physics
    // steps then sample.
    Rethrow();
    StartRecords();
    Engine::Console::Log("开始录制");
    StartRoutine(Timer());
}

void CreatLuckyDiceResult::OnImmediateGui() {
    const float middle = static_cast<float>(Engine::Screen::Height() / 2);
    Engine::GuiStyle button = Engine::GuiStyle::Button();
    button.fontSize = 20;
    button.textColor = Engine::Color::Black();
    if (Engine::Gui::Button({0, middle - 150, 150, 50}, "手动录制结束", button)) {
        StopRecording();
    }
    if (Engine::Gui::Button({0, middle - 100, 150, 50}, "添加力", button)) {
        AddForceIndice();
    }
    // Starts a recording as Space does, but without the timer and its message.
    if (Engine::Gui::Button({0, middle - 50, 150, 50}, "开始录制", button)) {
        Rethrow();
        StartRecords();
        Engine::Console::Log("开始录制");
    }
    // The shared buttons begin 50 below the middle, under the three drawn here.
    DrawCommonControls(middle, {600, middle, 100, 100}, 40);
}

} // namespace ZqFrame
