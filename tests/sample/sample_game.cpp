/*
 * Boots the packed sample in a headless window and gives tests the means to play it. Construction
 * opens the window, packs the content and loads the boot scene; RunUntilTheTable then has to
 * succeed before Throw or FaceUp is used, as it fills the dice and pictures they read. Taps go
 * through ScreenPoint, which turns a place on a canvas object into screen coordinates, and from
 * there into Input as mouse events spread over frames.
 */
#include "sample/sample_game.h"

#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "core/services/services.h"
#include "host/window.h"
#include "input/input.h"
#include "lua_host/vm/u_lua_manager.h"
#include "scene/scene_manager.h"
#include "shell/stages/stage_runner.h"

namespace Testing {

using namespace Engine;

SampleGameTest::SampleGameTest(const Files& extra) {
    Window::Open({.width = 360, .height = 640, .headless = true});
    Pack(extra, {SourceFolder() / "content/base", SourceFolder() / "content/sample"});
    EXPECT_TRUE(SceneManager::LoadScene("Boot"));
}

// Lua is cleared while the window is still open, ahead of the base fixture's own teardown.
SampleGameTest::~SampleGameTest() {
    LuaFramework::ULuaManager::Clear();
    Window::Close();
}

bool SampleGameTest::RunUntilTheTable() {
    if (!RunUntil([] { return static_cast<bool>(SceneObject::Find("Dice/PlayBackDice(Clone)")); })) {
        return false;
    }
    dice = SceneObject::Find("Dice/PlayBackDice(Clone)")->GetComponent<ZqFrame::ResultPlayBack>();
    // The index of a picture is tied to its face just while the dice are as built, so the pictures
    // must be noted before any result is set.
    EXPECT_FALSE(dice->Curr) << "the dice were turned before they were noted";
    for (int die = 0; die < 3; ++die) {
        const Transform& anchors = *dice->transform().GetChild(die).Find("TrDianshu");
        for (int face = 0; face < 6; ++face) {
            pictures[die][face] = &anchors.GetChild(face).Find("icon")->sceneObject();
        }
    }
    // Asking for Curr as well tells dice that have finished rolling from dice that have not begun,
    // since neither kind is playing back.
    return RunUntil([&] {
        const auto runner = ZqFrame::Services::getStageRunner().As<ZqFrame::StageRunner>();
        return !runner->IsLoading() && dice->Curr && !dice->IsStartPlayBack;
    });
}

// Gives 1 to 6, or 0 when no picture points up. The bound of 0.99 allows a tilt of about 8
// degrees, so a die on its edge gives 0.
int SampleGameTest::FaceUp(int die) const {
    for (int face = 0; face < 6; ++face) {
        if (pictures[die][face]->transform().Up().y > 0.99f) {
            return face + 1;
        }
    }
    return 0;
}

// Places outside 0 to 1 are allowed and lie beyond the rectangle: {1.5, 0.5} is half a width to
// the right of its edge.
Vector2 SampleGameTest::ScreenPoint(const std::string& path, Vector2 place) {
    const Ref<SceneObject> object = SceneObject::Find(path);
    if (!object) {
        ADD_FAILURE() << path << " is not there";
        return {};
    }
    const auto rect = object->GetComponent<RectTransform>();
    const std::array<Vector3, 4> corners = rect->GetWorldCorners();
    // The corners run clockwise from the lower left, whichever way the canvas faces.
    const Vector3 world =
        corners[0] + (corners[3] - corners[0]) * place.x + (corners[1] - corners[0]) * place.y;
    const Ref<Camera> camera = rect->GetComponentInParent<Canvas>()->RootCanvas()->WorldCamera().Lock();
    // Without a camera the canvas's world coordinates are taken as screen coordinates directly.
    const Vector3 point = camera ? camera->WorldToScreenPoint(world) : world;
    return {point.x, point.y};
}

void SampleGameTest::Tap(const std::string& path) {
    // A failure here leaves Tap alone; the calling test runs on unless it checks for itself.
    ASSERT_TRUE(SceneObject::Find(path)) << path;
    Input::FeedMouseMove(ScreenPoint(path));
    RunFrames();
    Input::FeedMouseButton(0, true);
    RunFrames();
    Input::FeedMouseButton(0, false);
    RunFrames();
}

// False both when the tap started no roll and when the roll did not end in time.
bool SampleGameTest::Throw() {
    Tap("Throw");
    return dice->IsStartPlayBack && RunUntil([&] { return !dice->IsStartPlayBack; });
}

// A missing object gives a text that names its path, so a failed comparison shows what was absent.
// An object that exists must carry a Text.
std::string SampleGameTest::TextOf(const std::string& path) {
    const Ref<SceneObject> object = SceneObject::Find(path);
    return object ? object->GetComponent<Text>()->GetText() : "(no " + path + ")";
}

} // namespace Testing
