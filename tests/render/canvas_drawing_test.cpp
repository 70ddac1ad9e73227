/*
 * Builds small canvases in an off-screen window of 200 by 200 pixels and checks what comes out:
 * pixels, draw calls, rebuild counts and mesh corners. The usual path is MakeOverlay, then
 * MakeImage or MakeRect under its transform, then DrawFrame, then PixelAt matched with IsColor.
 * Positions count from the lower left corner, and a pixel that nothing covers reads black. A
 * capture shows the frame it was taken in, so a change made afterwards needs another DrawFrame
 * before it can be seen. Samples are placed where a wrong order, clip or scale would give another
 * colour.
 */
#include "canvas/canvas_group.h"
#include "canvas/canvas_renderer.h"
#include "canvas/canvas_scaler.h"
#include "canvas/mask.h"
#include "canvas/mesh_effect.h"
#include "canvas/text.h"
#include "render/drawing_fixture.h"
#include "render/graphics.h"
#include "support/allocations.h"

namespace Testing {
namespace {

using namespace Engine;

// IsColor looks at red, green and blue alone, so these three channels are all that an expectation
// uses.
constexpr Color32 Red = {255, 0, 0};
constexpr Color32 Green = {0, 255, 0};
constexpr Color32 Blue = {0, 0, 255};
constexpr Color32 Black = {0, 0, 0};

using CanvasDrawingTest = DrawingTest;

// Sibling order decides within a canvas and sorting order between canvases. The last red image is
// created after the blue one, yet belongs to the canvas of order 0 and so has to stay below it.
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
    // Three images overlap here: green up to 160, the later red from 130 to 190 and blue from 140
    // to 180. Blue wins by its canvas's order; at 185 only the red one is left.
    EXPECT_THAT(PixelAt(*shot, 150, 150), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 185, 185), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 5, 195), IsColor(Black));
}

// The 16 pixel sprite has a border of 4 and is drawn 160 by 80, so plain stretching and slicing
// give different colours close to the edges.
TEST_F(CanvasDrawingTest, SlicedImageKeepsItsBordersAndStretchesItsCentre) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Image> image = MakeImage(canvas->transform(), {20, 20}, {160, 80}, Color::White());
    image->SetSprite(MakeFramedSprite(16, 4, Red, Blue));
    image->SetImageType(Image::Type::Sliced);
    // The sprite is made with 100 pixels per unit, so a reference of 100 keeps one texture pixel
    // to one canvas unit and the border 4 wide.
    canvas->SetReferencePixelsPerUnit(100);

    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 22, 60), IsColor(Red));
    // The left border ends at 20 + 4 = 24, so 26 is centre already. Stretched as a whole, the
    // border would be 160 * 4 / 16 = 40 wide and this pixel red.
    EXPECT_THAT(PixelAt(*shot, 26, 60), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 100, 22), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 100, 60), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 177, 97), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 10, 10), IsColor(Black));

    // Without its centre the image leaves the background visible there.
    image->SetFillCenter(false);
    EXPECT_THAT(PixelAt(*DrawFrame(), 100, 60), IsColor(Black));
}

// Both masks get a child larger than themselves, so a sample inside the child but outside the mask
// shows whether clipping took place.
TEST_F(CanvasDrawingTest, StencilAndRectangleMasksHideWhatLiesOutside) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Image> window = MakeImage(canvas->transform(), {50, 50}, {50, 50}, Color::Blue());
    // The window still marks the area where children may draw, but its own blue is not painted.
    window->sceneObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Positions are relative to the window: the child covers 10 to 160 on both axes, while the
    // window lets through 50 to 100 only.
    MakeImage(window->transform(), {-40, -40}, {150, 150}, Color::Green());
    const Ref<Image> clipper = MakeImage(canvas->transform(), {120, 120}, {40, 40}, Color::Clear());
    clipper->sceneObject().AddComponent<RectMask2D>();
    // This child covers 100 to 180 and is cut to the clipper's 120 to 160, which is why 115 and
    // 165 must stay black.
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
    // White at half alpha over black gives 255 * 0.5 = 127.5 in each channel; the matcher's
    // tolerance takes either rounding.
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor({128, 128, 128}));
    group->SetAlpha(0);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor(Black));
}

// Each way of ending a group's effect has to bring the image back without the image itself being
// touched, so a stale faded colour would show up as black.
TEST_F(CanvasDrawingTest, WhatAGroupHidIsDrawnAgainOnceTheGroupIsRemovedOrSwitchedOff) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<RectTransform> panel = MakeRect(canvas->transform(), {0, 0}, {100, 100}, "Panel");
    MakeImage(*panel, {0, 0}, {100, 100}, Color::White());
    // Hides the panel and proves it black first, so that the white expected next can only come
    // from the step under test. The group that was merely switched off is found again and enabled;
    // after a destruction a new one is added.
    const auto hide = [&] {
        const Ref<CanvasGroup> group = panel->sceneObject().GetOrAddComponent<CanvasGroup>();
        group->SetEnabled(true);
        group->SetAlpha(0);
        EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor(Black));
        return group;
    };

    hide()->SetEnabled(false);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor({255, 255, 255})) << "switched off";
    DestroyImmediate(hide());
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor({255, 255, 255})) << "destroyed at once";
    // Destroy takes effect at the end of a frame, so one frame has to pass before the capture that
    // expects white.
    Destroy(hide());
    RunFrames(1);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor({255, 255, 255})) << "destroyed at the frame's end";

    const Ref<CanvasGroup> group = hide();
    // The alpha changes while the panel is inactive, so the image must pick up the new value when
    // it becomes active again.
    panel->sceneObject().SetActive(false);
    group->SetAlpha(1);
    panel->sceneObject().SetActive(true);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor({255, 255, 255})) << "changed while inactive";
}

TEST_F(CanvasDrawingTest, ThousandImagesOfOneTextureAreOneDrawCall) {
    const Ref<Canvas> canvas = MakeOverlay();
    for (int i = 0; i < 1000; ++i) {
        // Fifty columns by twenty rows of 4 pixel images fill x from 0 to 200 and y from 0 to 80.
        // The last one, i = 999, starts at (196, 76) and covers the sampled pixel (199, 79).
        MakeImage(canvas->transform(), {static_cast<float>(i % 50) * 4, static_cast<float>(i / 50) * 4},
                  {4, 4}, Color::Green());
    }
    const Ref<Texture2D> shot = DrawFrame();
    // The count is read after the frame, once the canvas has batched its images.
    EXPECT_EQ(canvas->DrawCallCount(), 1);
    EXPECT_THAT(PixelAt(*shot, 199, 79), IsColor(Green));
    EXPECT_THAT(PixelAt(*shot, 100, 100), IsColor(Black));
}

// RebuildCount tells whether a graphic made its mesh anew, and CountAllocations whether an update
// touched the heap. Together they separate work that is really skipped from work that merely gives
// the same picture.
TEST_F(CanvasDrawingTest, AnUnchangedCanvasRebuildsNothingAndAllocatesNothing) {
    const Ref<Canvas> canvas = MakeOverlay();
    std::vector<Ref<Image>> images;
    for (int i = 0; i < 50; ++i) {
        images.push_back(
            MakeImage(canvas->transform(), {static_cast<float>(i), 0}, {10, 10}, Color::White()));
    }
    // These frames do the first build, which may allocate; what is measured after them is a canvas
    // at rest.
    RunFrames(2);
    EXPECT_EQ(CountAllocations([] { Canvas::ForceUpdateCanvases(); }), 0);
    EXPECT_EQ(images[7]->RebuildCount(), 1);

    // A move changes where the mesh is placed and not the mesh itself, so the rebuild count stays
    // at 1 and the update still allocates nothing. The image then covers 100 to 110.
    images[7]->rectTransform().SetAnchoredPosition({100, 100});
    EXPECT_EQ(CountAllocations([] { Canvas::ForceUpdateCanvases(); }), 0);
    EXPECT_EQ(images[7]->RebuildCount(), 1);
    EXPECT_THAT(PixelAt(*DrawFrame(), 105, 105), IsColor({255, 255, 255}));

    // A colour change does need a new mesh, but only for this image: its neighbour's count must
    // not rise.
    images[7]->SetColor(Color::Red());
    RunFrames(1);
    EXPECT_EQ(images[7]->RebuildCount(), 2);
    EXPECT_EQ(images[8]->RebuildCount(), 1);
}

// The sizes stress a long row, a long column and a large area. With 16 pixel tiles, 1e15 would
// need about 6.25e13 tiles in one direction, more than a 32-bit count holds.
TEST_F(CanvasDrawingTest, AHugeTiledImageDrawsNoMoreThanItsTileCap) {
    const Ref<Canvas> canvas = MakeOverlay();
    for (const Vector2 size : {Vector2(1e15f, 0.01f), Vector2(0.01f, 1e15f), Vector2(1e7f, 1e7f)}) {
        SCOPED_TRACE(size.ToString());
        const Ref<Image> tiled = MakeImage(canvas->transform(), {0, 0}, size, Color::White());
        tiled->SetSprite(MakeFramedSprite(16, 4, Red, Blue));
        tiled->SetImageType(Image::Type::Tiled);
        DrawFrame();
        // The cap must shorten the work without dropping the image altogether, so an empty mesh
        // fails too.
        EXPECT_GT(tiled->MeshVertices().size(), 0u);
        // At four vertices a tile, 4096 tiles make at most 16384 vertices.
        EXPECT_LE(tiled->MeshVertices().size(), 4096u * 4);
        // The image goes at once, so the next size is drawn on an otherwise empty canvas.
        EngineObject::DestroyImmediate(Ref<EngineObject>(&tiled->sceneObject()));
    }
}

TEST_F(CanvasDrawingTest, TiledFilledAndRawImagesShowTheirParts) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Image> tiled = MakeImage(canvas->transform(), {0, 0}, {100, 40}, Color::White());
    tiled->SetSprite(MakeFramedSprite(16, 4, Red, Blue));
    tiled->SetImageType(Image::Type::Tiled);
    const Ref<Image> filled = MakeImage(canvas->transform(), {0, 100}, {100, 40}, Color::White());
    filled->SetSprite(MakeFramedSprite(16, 0, Green, Green));
    // The samples at x 10 and 30 stand on either side of 25, a quarter of the image's width of
    // 100.
    filled->SetImageType(Image::Type::Filled);
    filled->SetFillAmount(0.25f);
    const Ref<RectTransform> raw = MakeRect(canvas->transform(), {120, 100}, {40, 40}, "Raw");
    const auto rawImage = raw->sceneObject().AddComponent<RawImage>();
    rawImage->SetTexture(MakeFramedSprite(16, 4, Red, Blue)->GetTexture());
    // The rectangle picks texels 8 to 16 on both axes and spreads them over 40 pixels, 5 pixels a
    // texel. Texels 8 to 11 are centre and cover x 120 to 140; the frame fills the rest up to 160.
    rawImage->SetUvRect({0.5f, 0.5f, 0.5f, 0.5f});

    const Ref<Texture2D> shot = DrawFrame();
    // 16-pixel tiles: each starts with its red frame.
    for (const int x : {1, 17, 33, 49}) {
        EXPECT_THAT(PixelAt(*shot, x, 20), IsColor(Red)) << x;
        // Seven further on is the ninth pixel of the tile, past the border of 4. Row 20 is the
        // fifth row of the second row of tiles, which is the first one above that tile's lower
        // frame.
        EXPECT_THAT(PixelAt(*shot, x + 7, 20), IsColor(Blue)) << x;
    }
    EXPECT_THAT(PixelAt(*shot, 10, 120), IsColor(Green));
    EXPECT_THAT(PixelAt(*shot, 30, 120), IsColor(Black));

    // A quarter of a clockwise half turn from the bottom edge: the left part, up to the diagonal.
    filled->SetFillMethod(Image::FillMethod::Radial180);
    // The fan turns around the middle of the bottom edge, (50, 100), and its diagonal runs to the
    // corner (0, 140). So (5, 110) lies below it, (45, 135) above it, and (90, 110) in the half
    // not reached yet.
    filled->SetFillOrigin(0);
    filled->SetFillAmount(0.25f);
    const Ref<Texture2D> fan = DrawFrame();
    EXPECT_THAT(PixelAt(*fan, 5, 110), IsColor(Green));
    EXPECT_THAT(PixelAt(*fan, 45, 135), IsColor(Black));
    EXPECT_THAT(PixelAt(*fan, 90, 110), IsColor(Black));
    // The upper right quarter of the texture: blue, then its frame.
    EXPECT_THAT(PixelAt(*shot, 121, 101), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 158, 138), IsColor(Red));
}

// Mesh effects and scripts that edit vertices depend on corner order, and the order differs
// between images and text, so both are pinned down here.
TEST_F(CanvasDrawingTest, QuadsRunInTheirOrderAndShadowsDrawBehind) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {10, 20}, Color::White());
    // Builds the mesh without running a frame, so the corners can be read directly.
    image->RebuildIfDirty();
    const auto& corners = image->MeshVertices();
    ASSERT_EQ(corners.size(), 4u);
    // An image's quad starts at the lower left and goes up, right and down. The pivot is in the
    // lower left corner, so that corner is the local origin.
    EXPECT_EQ(corners[0].position, Vector3(0, 0, 0));
    EXPECT_EQ(corners[1].position, Vector3(0, 20, 0));
    EXPECT_EQ(corners[2].position, Vector3(10, 20, 0));
    EXPECT_EQ(corners[3].position, Vector3(10, 0, 0));

    auto object = New<SceneObject>("Label", canvas->transform());
    object->AddComponent<RectTransform>()->SetSizeDelta({100, 40});
    const Ref<Text> text = object->AddComponent<Text>();
    text->SetText("I");
    text->RebuildIfDirty();
    const auto& glyph = text->MeshVertices();
    ASSERT_EQ(glyph.size(), 4u);
    // A glyph's quad starts at the upper left instead and goes right, down and left. Only
    // relations are compared, as exact positions depend on the font.
    EXPECT_LT(glyph[0].position.x, glyph[1].position.x);
    EXPECT_EQ(glyph[0].position.y, glyph[1].position.y);
    EXPECT_GT(glyph[1].position.y, glyph[2].position.y);
    EXPECT_EQ(glyph[2].position.x, glyph[1].position.x);
    EXPECT_EQ(glyph[3].position.x, glyph[0].position.x);

    const Ref<Image> shaded = MakeImage(canvas->transform(), {100, 100}, {40, 40}, Color::Red());
    // The offset places the shadow over x 110 to 150 and y 90 to 130. At (120, 120) it overlaps
    // the image and must lie behind it; (145, 95) is covered by the shadow alone.
    shaded->sceneObject().AddComponent<Shadow>()->SetEffectDistance({10, -10});
    shaded->sceneObject().GetComponent<Shadow>()->SetEffectColor(Color::Blue());
    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 120, 120), IsColor(Red));
    EXPECT_THAT(PixelAt(*shot, 145, 95), IsColor(Blue));
}

// The screen is twice the reference width but half the reference height, so matching the width
// gives 2 and matching the height gives 0.5.
TEST_F(CanvasDrawingTest, TheScalerFitsTheReferenceResolution) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<CanvasScaler> scaler = canvas->sceneObject().AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({100, 400});
    MakeImage(canvas->transform(), {0, 0}, {50, 50}, Color::Red());
    // At scale 2 the 50 unit image reaches 100 pixels and covers (90, 90). Matched to the height
    // it shrinks to 25 pixels, which leaves (30, 30) black.
    EXPECT_THAT(PixelAt(*DrawFrame(), 90, 90), IsColor(Red));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    scaler->SetMatchWidthOrHeight(1);
    EXPECT_THAT(PixelAt(*DrawFrame(), 30, 30), IsColor(Black));
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    scaler->SetMatchWidthOrHeight(0.5f);
    RunFrames(1);
    // Halfway, the factors are blended by their logarithms: 2 and 0.5 average to 1. A plain
    // average would give 1.25.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
}

// The orders are 0 for the outer canvas, 5 for the middle and 10 for the nested one, so the blue
// image lies above the red only while the override holds.
TEST_F(CanvasDrawingTest, NestedCanvasesThatOverrideSortingDrawAboveTheirParents) {
    const Ref<Canvas> low = MakeOverlay(0);
    auto nested = New<SceneObject>("Nested", low->transform());
    auto rect = nested->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    const Ref<Canvas> inner = nested->AddComponent<Canvas>();
    inner->SetOverrideSorting(true);
    inner->SetSortingOrder(10);
    MakeImage(*rect, {0, 0}, {100, 100}, Color::Blue());
    const Ref<Canvas> middle = MakeOverlay(5);
    MakeImage(middle->transform(), {50, 50}, {100, 100}, Color::Red());

    const Ref<Texture2D> shot = DrawFrame();
    EXPECT_THAT(PixelAt(*shot, 75, 75), IsColor(Blue));
    EXPECT_THAT(PixelAt(*shot, 125, 125), IsColor(Red));
    // Without the override the nested canvas is drawn along with its parent at order 0, and the
    // red image of order 5 covers it.
    inner->SetOverrideSorting(false);
    EXPECT_THAT(PixelAt(*DrawFrame(), 75, 75), IsColor(Red));
}

// The same pixel has to stay blue through each change: a graphic must be handed to whichever
// canvas now draws it and not vanish with the nested one.
TEST_F(CanvasDrawingTest, WhatANestedCanvasDrewIsDrawnByItsParentOnceItIsSwitchedOffOrRemoved) {
    const Ref<Canvas> outer = MakeOverlay();
    const Ref<RectTransform> rect = MakeRect(outer->transform(), {0, 0}, {100, 100}, "Nested");
    const Ref<Canvas> inner = rect->sceneObject().AddComponent<Canvas>();
    MakeImage(*rect, {0, 0}, {100, 100}, Color::Blue());
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor(Blue));

    inner->SetEnabled(false);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor(Blue)) << "switched off";
    inner->SetEnabled(true);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor(Blue)) << "switched on again";
    DestroyImmediate(inner);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor(Blue)) << "removed";
}

// The steps build on one another. The image moves by 10 only, so (50, 50) stays inside it for all
// the colour checks.
TEST_F(CanvasDrawingTest, ACanvasRendererReplacesMaterialsTintsCullsAndTellsOfMoves) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::White());
    const Ref<CanvasRenderer> renderer = image->GetCanvasRenderer();
    ASSERT_TRUE(renderer);
    RunFrames(1);
    EXPECT_FALSE(renderer->HasMoved());
    image->rectTransform().SetAnchoredPosition({10, 10});
    // The flag rises with the move itself, before a frame has run, and the next frame clears it.
    EXPECT_TRUE(renderer->HasMoved());
    RunFrames(1);
    EXPECT_FALSE(renderer->HasMoved());

    auto flat = New<Material>(Shader::Find("Unlit/Color"));
    flat->SetColor(Color::Green());
    renderer->SetMaterial(flat, 0);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor({0, 255, 0}));
    // Dropping the replacement lets the image use its own material again, so the red tint works on
    // white and not on the green material.
    renderer->SetMaterialCount(0);
    renderer->SetColor({1, 0, 0, 1});
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor(Red));
    renderer->SetCull(true);
    EXPECT_THAT(PixelAt(*DrawFrame(), 50, 50), IsColor(Black));
}

TEST_F(CanvasDrawingTest, AGraphicFindsItsCanvasWhileInactiveAndThePreRenderEventComesFirst) {
    const Ref<Canvas> canvas = MakeOverlay();
    const Ref<Image> image = MakeImage(canvas->transform(), {0, 0}, {10, 10}, Color::White());
    image->sceneObject().SetActive(false);
    EXPECT_EQ(image->GetCanvas(), canvas);

    int calls = 0;
    // The image becomes active inside the event and must appear in that very frame, which works
    // only if the event is raised before the canvases gather what they draw.
    Canvas::WillRenderCanvases += [&] {
        ++calls;
        image->sceneObject().SetActive(true);
    };
    EXPECT_THAT(PixelAt(*DrawFrame(), 5, 5), IsColor({255, 255, 255}));
    EXPECT_EQ(calls, 1);
    // A forced update raises the event as well, without a frame being run.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace Testing
