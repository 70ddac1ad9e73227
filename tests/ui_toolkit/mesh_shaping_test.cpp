/*
 * Attaches mesh-changing components to images, then checks the vertices they leave and the pixels
 * a frame draws. The fixture prepares a round and a square white sprite, and Shaped puts one of
 * them on an image together with the effect under test. Meshes are read only after a frame has
 * run, so that they include the effect's work. The last test turns to input and checks that an
 * element can take a click without being drawn.
 */
#include "canvas/graphic_raycaster.h"
#include "input/event_system.h"
#include "render/drawing_fixture.h"
#include "ui/effects/invisible_image.h"
#include "ui/effects/polygon_image.h"
#include "ui/effects/ui_deform_image.h"
#include "ui/effects/ui_polygon_image.h"
#include "ui_toolkit/event_recorder.h"

#include <algorithm>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;

/// Images on a black screen; the round sprite is 64 pixels square with its corners transparent.
class MeshShapingTest : public DrawingTest {
protected:
    MeshShapingTest() {
        canvas = MakeOverlay();
        // The backdrop takes no raycasts, which keeps it out of the hit test when a click is sent.
        MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::Black())->SetRaycastTarget(false);
        auto texture = New<Texture2D>(64, 64);
        std::vector<Color32> pixels;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // 31.5 is the middle of texels 0 to 63. A corner texel gives 992.25 + 992.25 =
                // 1984.5, not below 1024, so it is clear; a texel halfway up the left edge gives
                // 992.25 + 0.25 = 992.5 and is white, so the disc reaches all four edges.
                const float dx = static_cast<float>(x) - 31.5f;
                const float dy = static_cast<float>(y) - 31.5f;
                pixels.push_back(dx * dx + dy * dy < 32 * 32 ? Color32(255, 255, 255, 255)
                                                             : Color32(0, 0, 0, 0));
            }
        }
        texture->SetPixels32(pixels);
        round = Sprite::Create(texture, {0, 0, 64, 64});
        square = MakeFramedSprite(16, 0, {255, 255, 255}, {255, 255, 255});
    }

    template <class Effect>
    std::pair<Ref<Image>, Ref<Effect>> Shaped(const Ref<Sprite>& sprite,
                                              Image::Type type = Image::Type::Simple) {
        const Ref<Image> image = MakeImage(canvas->transform(), {20, 20}, {160, 120}, Color::White());
        image->SetSprite(sprite);
        image->SetImageType(type);
        const Ref<Effect> effect = image->sceneObject().AddComponent<Effect>();
        return {image, effect};
    }

    // Needs a built mesh: with no vertices both iterators would be the end iterator and could not
    // be read.
    static std::pair<float, float> SpanX(const Image& image) {
        const auto& vertices = image.MeshVertices();
        const auto [low, high] =
            std::minmax_element(vertices.begin(), vertices.end(), [](const UIVertex& a, const UIVertex& b) {
                return a.position.x < b.position.x;
            });
        return {low->position.x, high->position.x};
    }

    Ref<Canvas> canvas;
    Ref<Sprite> round;
    Ref<Sprite> square;
};

TEST_F(MeshShapingTest, APolygonImageDrawsOnlyTheSpritesShapeStretchedOverItsRectangle) {
    // More than six indices means more than two triangles, so the sprite has an outline of its
    // own; the mesh comparisons below need that to tell a shaped image from a plain quad.
    ASSERT_GT(round->Triangles().size(), 6u);
    const auto [image, effect] = Shaped<UIPolygonImage>(round);
    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_EQ(image->MeshVertices().size(), round->Vertices().size());
    EXPECT_EQ(image->MeshIndices(), round->Triangles());
    const Rect rect = image->rectTransform().GetRect();
    EXPECT_FLOAT_EQ(SpanX(*image).first, rect.x) << "the sprite's left edge on the image's";
    EXPECT_FLOAT_EQ(SpanX(*image).second, rect.XMax());
    // The image runs from (20, 20) to (180, 140), so this is its centre, and (22, 22) lies two
    // pixels in from a corner.
    EXPECT_THAT(PixelAt(*shot, 100, 80), IsColor({255, 255, 255}));
    EXPECT_THAT(PixelAt(*shot, 22, 22), IsColor({0, 0, 0})) << "a corner outside the shape draws nothing";
}

TEST_F(MeshShapingTest, AQuadThatCannotBeShapedIsLeftAsTheImageBuiltIt) {
    struct Case {
        Image::Type type;
        bool useSquare;
    };
    // The first two cases keep the round sprite and change the image type; the third keeps the
    // simple type and takes the square sprite.
    for (const Case c : {Case{Image::Type::Sliced, false}, Case{Image::Type::Filled, false},
                         Case{Image::Type::Simple, true}}) {
        const auto [image, effect] = Shaped<UIPolygonImage>(c.useSquare ? square : round, c.type);
        RunFrames();
        EXPECT_EQ(image->MeshVertices().size(), 4u) << static_cast<int>(c.type);
    }
    // The quiet twin shapes a two-triangle sprite as well, and reports what it cannot shape as an error.
    const auto [plain, quiet] = Shaped<MorvComm::PolygonImage>(square);
    RunFrames();
    EXPECT_EQ(plain->MeshIndices(), square->Triangles());
    const auto [sliced, loud] = Shaped<MorvComm::PolygonImage>(round, Image::Type::Sliced);
    RunFrames();
    EXPECT_EQ(sliced->MeshVertices().size(), 4u);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("not simple")));
}

TEST_F(MeshShapingTest, ADeformedImageMovesEachCornerByItsOffset) {
    const auto [image, deform] = Shaped<UIDeformImage>(square);
    RunFrames();
    // A copy, because the mesh is rebuilt below and the old corners are still needed for
    // comparison.
    const std::vector<UIVertex> plain = image->MeshVertices();
    deform->ltTrans = {40, 0};
    deform->rtTrans = {-40, 0};
    image->SetVerticesDirty();
    const Ref<Texture2D> shot = DrawFrame();
    // The offsets show the vertex order: 0 is a bottom corner and stays, 1 is the left top and 2
    // the right top.
    EXPECT_EQ(image->MeshVertices()[0].position, plain[0].position);
    EXPECT_EQ(image->MeshVertices()[1].position, plain[1].position + Vector3(40, 0, 0));
    EXPECT_EQ(image->MeshVertices()[2].position, plain[2].position + Vector3(-40, 0, 0));
    // The left edge now leans from x = 20 at y = 20 to x = 60 at y = 140. At y = 25 it is near
    // 21.7, so x = 25 is inside; at y = 135 it is near 58.3, so x = 25 is outside.
    EXPECT_THAT(PixelAt(*shot, 25, 25), IsColor({255, 255, 255})) << "the wide bottom";
    EXPECT_THAT(PixelAt(*shot, 25, 135), IsColor({0, 0, 0})) << "the narrow top";
    EXPECT_THAT(PixelAt(*shot, 100, 135), IsColor({255, 255, 255}));
}

TEST_F(MeshShapingTest, AnInvisibleImageDrawsNothingButTakesTheClick) {
    New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
    canvas->sceneObject().AddComponent<GraphicRaycaster>();
    const Ref<Image> below = MakeImage(canvas->transform(), {50, 50}, {100, 100}, Color::Red());
    const Ref<EventRecorder> belowEvents = below->sceneObject().AddComponent<EventRecorder>();
    // The cover is made after the red image and so lies in front of it. It has no Image, which
    // leaves InvisibleImage as the graphic that the raycaster can hit.
    const Ref<RectTransform> cover = MakeRect(canvas->transform(), {50, 50}, {100, 100}, "Cover");
    cover->sceneObject().AddComponent<MorvComm::InvisibleImage>();
    const Ref<EventRecorder> coverEvents = cover->sceneObject().AddComponent<EventRecorder>();
    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 100, 100), IsColor({255, 0, 0}));
    Tap({100, 100});
    EXPECT_TRUE(belowEvents->Events.empty());
    EXPECT_EQ(coverEvents->Events, (std::vector<std::string>{"down", "up", "click"}));
}

} // namespace
} // namespace Testing
