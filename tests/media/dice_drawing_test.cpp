#include "bundle/bundle.h"
#include "render/drawing_fixture.h"
#include "render/light.h"

namespace Testing {
namespace {

using namespace Engine;

/// The sample dice drawn from straight above, one die in view.
class DiceDrawingTest : public DrawingTest {
protected:
    DiceDrawingTest() {
        Pack({}, {SourceFolder() / "content/sample"});
        dice = Bundle::LoadFromFile(BundlePath("dice").string());
        const auto camera = New<SceneObject>("Camera")->AddComponent<Camera>();
        camera->transform().SetPosition({0, 5, 0});
        camera->transform().SetEulerAngles({90, 0, 0});
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(0.7f);
        camera->SetBackgroundColor(Color::Black());
        const auto light = New<SceneObject>("Light")->AddComponent<Light>();
        light->transform().SetEulerAngles({90, 0, 0});
        Light::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    }

    Ref<Bundle> dice;
};

TEST_F(DiceDrawingTest, EachFaceShowsItsPipsOnTop) {
    // The die's rotation with each face up, and what the middle of that face shows.
    const Vector3 rests[] = {{90, 0, 0}, {0, 0, 0}, {270, 0, 0}, {0, 0, 180}, {0, 0, 270}, {0, 0, 90}};
    const bool middlePip[] = {true, false, true, false, true, false};
    const Ref<SceneObject> group = Clone(*dice->Load<SceneObject>("PlayBackDice"));
    // Undo the playback's random turn, so that the pips lie square to the screen.
    group->transform().SetLocalRotation(Quaternion::Identity());
    for (int other = 1; other < 3; ++other) {
        group->transform().GetChild(other).SetLocalPosition({0, -20, 0});
    }
    Transform& die = group->transform().GetChild(0);
    die.SetLocalPosition(Vector3::Zero());
    for (int face = 1; face <= 6; ++face) {
        die.SetLocalEulerAngles(rests[face - 1]);
        const Ref<Texture2D> shot = DrawFrame();
        const Color32 middle = PixelAt(*shot, Size / 2, Size / 2);
        const Color32 side = PixelAt(*shot, Size / 2 + 18, Size / 2 + 18);
        const Color32 outside = PixelAt(*shot, 2, 2);
        EXPECT_THAT(outside, IsColor({0, 0, 0, 255})) << face;
        if (face == 1) {
            EXPECT_GT(middle.r, 150) << "the single pip is red";
            EXPECT_LT(middle.g, 60);
        } else if (middlePip[face - 1]) {
            EXPECT_LT(middle.r + middle.g + middle.b, 150) << face;
        } else {
            EXPECT_GT(middle.r + middle.g + middle.b, 600) << face;
        }
        // Between the pips of every face lies ivory.
        EXPECT_GT(side.r + side.g + side.b, 600) << face;
    }
}

} // namespace
} // namespace Testing
