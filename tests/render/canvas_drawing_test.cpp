#include "canvas/canvas_group.h"
#include "canvas/mask.h"
#include "render/drawing_fixture.h"
#include "render/graphics.h"
#include "support/allocations.h"

namespace Testing {
namespace {

using namespace Engine;

constexpr Color32 Red = {255, 0, 0};
constexpr Color32 Green = {0, 255, 0};
constexpr Color32 Blue = {0, 0, 255};
constexpr Color32 Black = {0, 0, 0};

using CanvasDrawingTest = DrawingTest;

TEST_F(CanvasDrawingTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    const Ref<Canvas> low = MakeOverlay(0);
    MakeImage(low->transform(), {20, 20}, {100, 100}, Color::Red());
    MakeImage(low->transform(), {60, 60}, {100, 100}, Color::Green());
    const Ref<Canvas> high = MakeOverlay(5);
    MakeImage(high->transform(), {140, 140}, {40, 40}, Color::Blue());
    MakeImage(low->transform(), {130, 130}, {60, 60}, Color::Red());

    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 30, 30), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 80, 80), IsColor(Green));
    EXPECT_THAT(PixelAt(*shot, 150, 150), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 185, 185), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 5, 195), IsColor(Black));
}

TEST_F(CanvasDrawingTest, SlicedImageKeepsItsBordersAndStretchesItsCentre) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Image> image = MakeImage(canvas->transform(), {20, 20}, {160, 80}, Color::White());
    image->SetSprite(MakeFramedSprite(16, 4, Red, Blue));
    image->SetImageType(Image::Type::Sliced);
    canvas->SetReferencePixelsPerUnit(100);

    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 22, 60), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 26, 60), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 100, 22), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 100, 60), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 177, 97), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 10, 10), IsColor(Black));

    image->SetFillCenter(false);
    EXPECT_THAT(PixelAt(*DrawFrame(), 100, 60), IsColor(Black));
}

TEST_F(CanvasDrawingTest, StencilAndRectangleMasksHideWhatLiesOutside) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Image> window = MakeImage(canvas->transform(), {50, 50}, {50, 50}, Color::Blue());
    window->sceneObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
    MakeImage(window->transform(), {-40, -40}, {150, 150}, Color::Green());
    const Ref<Image> clipper = MakeImage(canvas->transform(), {120, 120}, {40, 40}, Color::Clear());
    clipper->sceneObject().AddComponent<RectMask2D>();
    MakeImage(clipper->transform(), {-20, -20}, {80, 80}, Color::Red());

    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 75, 75), IsColor(Green));
    EXPECT_THAT(PixelAt(*shot, 30, 30), IsColor(Black));
    EXPECT_THAT(PixelAt(*shot, 105, 75), IsColor(Black));
    EXPECT_THAT(PixelAt(*shot, 140, 140), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 115, 140), IsColor(Black));
    EXPECT_THAT(PixelAt(*shot, 165, 165), IsColor(Black));
}

TEST_F(CanvasDrawingTest, GroupAlphaFadesEverythingBelowIt) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::White());
    const Ref<CanvasGroup> group = canvas->sceneObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor({128, 128, 128}));
    group->SetAlpha(0);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor(Black));
}

TEST_F(CanvasDrawingTest, ThousandImagesOfOneTextureAreOneDrawCall) {
    const Ref<Canvas> canvas = MakeOverlay();
    for (int i = 0; i < 1000; ++i) {
        MakeImage(canvas->transform(), {static_cast<float>(i % 50) * 4, static_cast<float>(i / 50) * 4},
                  {4, 4}, Color::Green());
    }
    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_EQ(canvas->DrawCallCount(), 1);
    EXPECT_THAT(PixelAt(*shot, 199, 79), IsColor(Green));
    EXPECT_THAT(PixelAt(*shot, 100, 100), IsColor(Black));
}

TEST_F(CanvasDrawingTest, AnUnchangedCanvasRebuildsNothingAndAllocatesNothing) {
    const Ref<Canvas> canvas = MakeOverlay();
    std::vector<Ref<Image>> images;
    for (int i = 0; i < 50; ++i) {
        images.push_back(
            MakeImage(canvas->transform(), {static_cast<float>(i), 0}, {10, 10}, Color::White()));
    }
    RunFrames(2);
    EXPECT_EQ(CountAllocations([] { Canvas::ForceUpdateCanvases(); }), 0);
    EXPECT_EQ(images[7]->RebuildCount(), 1);

    images[7]->rectTransform().SetAnchoredPosition({100, 100});
    EXPECT_EQ(CountAllocations([] { Canvas::ForceUpdateCanvases(); }), 0);
    EXPECT_EQ(images[7]->RebuildCount(), 1);
    EXPECT_THAT(PixelAt(*DrawFrame(), 105, 105), IsColor({255, 255, 255}));

    images[7]->SetColor(Color::Red());
    RunFrames(1);
    EXPECT_EQ(images[7]->RebuildCount(), 2);
    EXPECT_EQ(images[8]->RebuildCount(), 1);
}

} // namespace
} // namespace Testing
