#pragma once

#include "media/dice/result_play_back.h"
#include "support/engine_test.h"

#include <array>

namespace Testing {

/// The packed sample played in process from its boot scene, as the player plays it, in a 360 x 640 window
/// fed with mouse and key events. Extra content is packed over the sample's.
class SampleGameTest : public EngineTest {
protected:
    explicit SampleGameTest(const Files& extra = {});
    ~SampleGameTest() override;

    /// Runs through the splash until the table is on screen and its dice have rolled in, noting the face
    /// pictures of the dice as built, before the first roll turns them.
    [[nodiscard]] bool RunUntilTheTable();

    /// The face whose picture points up in the world.
    int FaceUp(int die) const;

    /// Where a place in the object's rectangle is on the screen, (0, 0) its lower left corner and (1, 1) its
    /// upper right.
    static Engine::Vector2 ScreenPoint(const std::string& path, Engine::Vector2 place = {0.5f, 0.5f});

    /// A press and a release over the middle of the object's rectangle.
    static void Tap(const std::string& path);

    /// Taps "Throw" and runs until the dice are still.
    [[nodiscard]] bool Throw();

    static std::string TextOf(const std::string& path);

    Engine::Ref<ZqFrame::ResultPlayBack> dice;
    std::array<std::array<Engine::Ref<Engine::SceneObject>, 6>, 3> pictures;
};

} // namespace Testing
