#pragma once

#include "media/dice/dice_recorder.h"
#include "scene/routine.h"

namespace Engine {
class Text;
}

namespace ZqFrame {

/// Records throws until the operator stops it, with keys that shake (S) or push (D) the dice and Space that
/// starts and stops a recording.
class ZQ_CLASS CreatLuckyDiceResult final : public DiceRecorder {
public:
    CreatLuckyDiceResult();

    Engine::Vector3 PowerFoward = {0, 0, 1};
    float Speed = 35;
    float PreSpeed = 10;
    /// Tells the operator when the shake time is over.
    Engine::Weak<Engine::Text> Timeing;
    /// Forces for the shake key to choose from; the shake itself does not use them.
    std::vector<Engine::Vector3> PrePower;
    int PreBet = 200;

    static std::array<std::vector<Engine::Vector3>, 3> Poss;
    static std::array<std::vector<Engine::Quaternion>, 3> quaternions;
    static std::vector<int> CollisionFrames;
    static std::array<Engine::Weak<Engine::SceneObject>, 3> Dice;
    static std::array<int, 3> Result;
    static int FrameCount;
    static std::string saveName;

    /// Notes a collision of the dice at the current recording step, once a step.
    static void AddCollisonFrame();

    Engine::Ref<Engine::SceneObject> CreateDice() override;
    /// Pushes every die forward and up.
    void AddForceIndice();
    /// Shakes every die with a random sideways speed.
    void AddForceInPre();
    /// Shows the operator, 1.1 s of game time after a start by key, that the shake is over.
    Engine::Steps Timer();

protected:
    Recording Lists() override { return Statics(); }
    bool StopsAtRest() const override { return false; }
    std::array<int, 3> ReplayFaces() const override { return {2, 2, 1}; }
    void Tick() override;
    void OnImmediateGui() override;

private:
    static Recording Statics();
    void StopRecording();
};

} // namespace ZqFrame
