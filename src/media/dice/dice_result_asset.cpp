#include "media/dice/dice_result_asset.h"

namespace ZqFrame {

void DiceResultAsset::SetData(const std::array<std::vector<Engine::Vector3>, 3>& pos,
                              const std::array<std::vector<Engine::Quaternion>, 3>& qua,
                              const std::vector<int>& collisionFrames, const std::array<int, 3>& result,
                              std::string name) {
    OriginResult = result;
    _name = std::move(name);
    const std::array<std::vector<Engine::Vector3>*, 3> positions = {&Poss1, &Poss2, &Poss3};
    const std::array<std::vector<Engine::Quaternion>*, 3> rotations = {&Quaternions1, &Quaternions2,
                                                                       &Quaternions3};
    for (std::size_t die = 0; die < 3; ++die) {
        positions[die]->insert(positions[die]->end(), pos[die].begin(), pos[die].end());
        rotations[die]->insert(rotations[die]->end(), qua[die].begin(), qua[die].end());
    }
    CollisionFrame.insert(CollisionFrame.end(), collisionFrames.begin(), collisionFrames.end());
}

void DiceResultAsset::Readable() {
    Poss = {&Poss1, &Poss2, &Poss3};
    Quaternions = {&Quaternions1, &Quaternions2, &Quaternions3};
}

} // namespace ZqFrame
