/*
 * Fills a recorded throw and hands its pose lists out by die number. `SetData` writes the six
 * named lists through small tables of pointers, and `Readable` points the slots at those same
 * lists, which `Poss` and `Quaternions` then copy.
 */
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
        // Appending means that a second call lengthens the record, while the faces and the name
        // are replaced.
        positions[die]->insert(positions[die]->end(), pos[die].begin(), pos[die].end());
        rotations[die]->insert(rotations[die]->end(), qua[die].begin(), qua[die].end());
    }
    CollisionFrame.insert(CollisionFrame.end(), collisionFrames.begin(), collisionFrames.end());
}

void DiceResultAsset::Readable() {
    // The slots hold the addresses of the vectors, not of their elements, so entries appended
    // later show through without another call.
    _poss = {&Poss1, &Poss2, &Poss3};
    _quaternions = {&Quaternions1, &Quaternions2, &Quaternions3};
}

namespace {

/// Copies of the lists that the slots point at; an empty list for an empty slot.
template <class T>
std::array<std::vector<T>, 3> CopyOf(const std::array<const std::vector<T>*, 3>& slots) {
    std::array<std::vector<T>, 3> lists;
    for (std::size_t die = 0; die < 3; ++die) {
        if (slots[die]) {
            lists[die] = *slots[die];
        }
    }
    return lists;
}

} // namespace

std::array<std::vector<Engine::Vector3>, 3> DiceResultAsset::Poss() const {
    return CopyOf(_poss);
}

std::array<std::vector<Engine::Quaternion>, 3> DiceResultAsset::Quaternions() const {
    return CopyOf(_quaternions);
}

} // namespace ZqFrame
