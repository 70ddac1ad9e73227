/*
 * Draws a world text through an orthographic camera and judges it by its bright pixels. The camera
 * looks straight at the origin, where the text stands, so the middle column of the shot marks the
 * object. Each change to the anchor or the text needs a new frame before InkOf can measure it.
 */
#include "canvas/text_mesh.h"
#include "render/camera.h"
#include "render/drawing_fixture.h"
#include "scene/scene_object.h"

namespace Testing {
namespace {

using namespace Engine;

using TextMeshTest = DrawingTest;

/// The lit pixels of the shot: their count and the columns they span.
struct Ink {
    int count = 0;
    // The first lit pixel replaces both starting values. Without one, left stays greater than
    // right, so the count is checked before the columns are used.
    int left = 1 << 20;
    int right = -1;
};

Ink InkOf(const Texture2D& shot) {
    Ink ink;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            if (shot.Pixels()[static_cast<std::size_t>(y * shot.Width() + x)].r > 128) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

TEST_F(TextMeshTest, TextInTheWorldIsDrawnAroundItsAnchorAndFollowsItsText) {
    const Ref<Camera> camera = New<SceneObject>("Camera")->AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -10});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor({0, 0, 0, 1});
    const Ref<TextMesh> text = New<SceneObject>("Label")->AddComponent<TextMesh>();
    text->SetFontSize(48);
    text->SetText("88");

    const Ink centred = InkOf(*DrawFrame());
    ASSERT_GT(centred.count, 50);
    EXPECT_NEAR((centred.left + centred.right) / 2, Size / 2, 6) << "the middle of the text is at the object";

    text->SetAnchor(TextAnchor::MiddleLeft);
    const Ink leftAnchored = InkOf(*DrawFrame());
    EXPECT_NEAR(leftAnchored.left, Size / 2, 6) << "the text starts at the object";

    text->SetText("8");
    EXPECT_LT(InkOf(*DrawFrame()).count, leftAnchored.count);
}

} // namespace
} // namespace Testing
