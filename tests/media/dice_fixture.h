#pragma once

#include "media/dice/dice_result_asset.h"
#include "media/dice/result_play_back.h"
#include "support/engine_test.h"

#include <array>
#include <vector>

namespace Testing {

/// The sample table's dice templates and records, packed as the player reads them.
class DiceTest : public EngineTest {
protected:
    DiceTest();

    /// A playback group of the sample dice in the scene, with the pictures of each die noted face by face as
    /// built.
    Engine::Ref<ZqFrame::ResultPlayBack> PlaceTable();
    /// The face whose picture points up in the world, read from the pictures' world rotations.
    int FaceUp(int die) const;
    std::array<int, 3> FacesUp() const;

    /// Plays to the end; answers whether it ended in time.
    [[nodiscard]] bool Land(ZqFrame::ResultPlayBack& table);

    /// A record in which die i moves for steps[i] steps to rest with face origins[i] up.
    static Engine::Ref<ZqFrame::DiceResultAsset> Record(std::array<int, 3> steps, std::array<int, 3> origins,
                                                        std::vector<int> collisions = {});
    std::vector<Engine::Ref<ZqFrame::DiceResultAsset>> SampleRecords() const;

    Engine::Ref<Engine::Bundle> dice;
    /// Picture of face f + 1 of die d, as built.
    std::array<std::array<Engine::Ref<Engine::SceneObject>, 6>, 3> pictures;
};

} // namespace Testing
