#pragma once

#include "bundle/asset.h"
#include "math/quaternion.h"

#include <array>
#include <string>
#include <vector>

namespace ZqFrame {

/// A recorded throw of three dice: each die's pose, local to the dice group, at every recording step until it
/// came to rest, the steps at which the dice collided, and the face each die showed at rest.
class ZQ_CLASS DiceResultAsset final : public Engine::DataAsset {
public:
    std::vector<Engine::Vector3> Poss1;
    std::vector<Engine::Vector3> Poss2;
    std::vector<Engine::Vector3> Poss3;
    std::vector<Engine::Quaternion> Quaternions1;
    std::vector<Engine::Quaternion> Quaternions2;
    std::vector<Engine::Quaternion> Quaternions3;
    /// Recording steps already read when a collision was reported: ascending, each once.
    std::vector<int> CollisionFrame;
    /// The face, 1 to 6, that die i shows at rest.
    std::array<int, 3> OriginResult = {};
    /// The recorder's name, kept for whoever reads the file.
    std::string _name;

    /// The three position and rotation lists by die, once `Readable` has run; three empty lists before.
    ZQ_PROPERTY std::array<std::vector<Engine::Vector3>, 3> Poss() const;
    ZQ_PROPERTY std::array<std::vector<Engine::Quaternion>, 3> Quaternions() const;
    /// The same without a copy: they point at the lists above, and are null before `Readable`.
    ZQ_NATIVE const std::vector<Engine::Vector3>* PossOf(std::size_t die) const { return _poss[die]; }
    ZQ_NATIVE const std::vector<Engine::Quaternion>* QuaternionsOf(std::size_t die) const {
        return _quaternions[die];
    }

    /// Appends copies of the entries to the lists and sets the faces and the name.
    void SetData(const std::array<std::vector<Engine::Vector3>, 3>& pos,
                 const std::array<std::vector<Engine::Quaternion>, 3>& qua,
                 const std::vector<int>& collisionFrames, const std::array<int, 3>& result, std::string name);

    void Readable();

private:
    std::array<const std::vector<Engine::Vector3>*, 3> _poss = {};
    std::array<const std::vector<Engine::Quaternion>*, 3> _quaternions = {};
};

} // namespace ZqFrame
