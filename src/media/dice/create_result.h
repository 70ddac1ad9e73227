#pragma once

#include "media/dice/dice_recorder.h"

namespace ZqFrame {

/// Records one throw from a fixed launch and stops by itself at the first step in which no die moved.
class ZQ_CLASS CreateResult final : public DiceRecorder {
public:
    CreateResult();

    float Speed = -10;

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

protected:
    Recording Lists() override { return Statics(); }
    bool StopsAtRest() const override { return true; }
    std::array<int, 3> ReplayFaces() const override { return {1, 2, 3}; }
    void OnImmediateGui() override;

private:
    static Recording Statics();
};

} // namespace ZqFrame
