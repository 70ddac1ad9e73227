/*
 * Opens a headless window and gives drawing tests their tools: mouse input, canvas objects and
 * pixel reading. Input helpers feed events first and then run the frame that handles them, so
 * their effect is in place when they return. The builders put everything at the lower left, which
 * makes canvas positions equal to screen pixels while the scale is 1. DrawFrame runs a frame
 * before capturing, so each call moves the game on.
 */
#include "render/drawing_fixture.h"

#include "host/window.h"
#include "input/input.h"
#include "render/graphics.h"

#include <cstdlib>

namespace Testing {

using namespace Engine;

// The window is open before a test's body or a derived fixture's constructor runs, so both may
// build canvases right away.
DrawingTest::DrawingTest() {
    Window::Open({.width = Size, .height = Size, .headless = true});
}

DrawingTest::~DrawingTest() = default;

void DrawingTest::MoveTo(Vector2 point) {
    Input::FeedMouseMove(point);
    RunFrames();
}

// The move comes first so that the button goes down at the point; both events are handled in the
// same frame.
void DrawingTest::Press(Vector2 point) {
    Input::FeedMouseMove(point);
    Input::FeedMouseButton(0, true);
    RunFrames();
}

// Feeds no position: the button goes up wherever the mouse was last.
void DrawingTest::Release() {
    Input::FeedMouseButton(0, false);
    RunFrames();
}

void DrawingTest::Tap(Vector2 point) {
    Press(point);
    Release();
}

// From 0 to 100 in 4 steps the mouse visits 25, 50, 75 and 100, with a frame for each. The casts
// prevent integer division, which would give 0 until the last step. With no steps the release
// happens at the start.
void DrawingTest::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    for (int step = 1; step <= steps; ++step) {
        MoveTo(from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
    }
    Release();
}

Ref<Canvas> DrawingTest::MakeOverlay(int sortingOrder) {
    auto object = New<SceneObject>("Canvas");
    object->AddComponent<RectTransform>();
    auto canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

// Anchors that coincide make the size delta the full size, and with the pivot in the same corner
// the anchored position is the offset from the parent's lower left.
Ref<RectTransform> DrawingTest::MakeRect(Transform& parent, Vector2 position, Vector2 size,
                                         std::string name) {
    auto rect = New<SceneObject>(std::move(name), parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Ref<Image> DrawingTest::MakeImage(Transform& parent, Vector2 position, Vector2 size, Color color) {
    auto image = MakeRect(parent, position, size, "Image")->sceneObject().AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Ref<Sprite> DrawingTest::MakeFramedSprite(int size, int border, Color32 frame, Color32 centre) {
    auto texture = New<Texture2D>(size, size);
    // Point filtering keeps the step from frame to centre sharp when the sprite is enlarged, so
    // samples near a border are not blends.
    texture->SetFilterMode(FilterMode::Point);
    std::vector<Color32> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // For size 16 and border 4, columns and rows 0 to 3 and 12 to 15 are frame. A border
            // of 0 leaves centre only.
            const bool isFrame = x < border || y < border || x >= size - border || y >= size - border;
            pixels.push_back(isFrame ? frame : centre);
        }
    }
    texture->SetPixels32(pixels);
    const auto side = static_cast<float>(size);
    const auto edge = static_cast<float>(border);
    return Sprite::Create(texture, {0, 0, side, side}, {0.5f, 0.5f}, 100, SpriteMeshType::FullRect,
                          {edge, edge, edge, edge});
}

Ref<Texture2D> DrawingTest::DrawFrame() {
    RunFrames(1);
    return ScreenCapture::CaptureScreenshotAsTexture();
}

Color32 DrawingTest::PixelAt(const Texture2D& shot, int x, int y) {
    // Rows run from the bottom up: (30, 2) in a shot 200 wide is index 430. The coordinates must
    // lie inside the shot, as nothing here checks them.
    return shot.Pixels()[static_cast<std::size_t>(y) * shot.Width() + x];
}

// Alpha is not compared. The channels are subtracted as int, so a difference may be negative
// before abs, and up to 3 levels pass.
testing::Matcher<Color32> IsColor(Color32 expected) {
    return testing::Truly([expected](Color32 actual) {
        const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
        return near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b);
    });
}

} // namespace Testing
