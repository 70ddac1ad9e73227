#pragma once

#include "canvas/canvas.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "render/camera.h"
#include "render/texture_2d.h"
#include "support/engine_test.h"

namespace Testing {

/// The frame loop drawing off screen at 200 by 200 pixels, with helpers that build canvases and read pixels.
class DrawingTest : public EngineTest {
protected:
    static constexpr int Size = 200;

    DrawingTest();
    ~DrawingTest() override;

    /// An overlay canvas that covers the screen.
    static Engine::Ref<Engine::Canvas> MakeOverlay(int sortingOrder = 0);
    /// A rectangle under the parent, its lower left corner at `position` from the parent's lower left.
    static Engine::Ref<Engine::RectTransform> MakeRect(Engine::Transform& parent, Engine::Vector2 position,
                                                       Engine::Vector2 size, std::string name = "Rect");
    /// A plain image in the canvas, its lower left corner at `position` in pixels.
    static Engine::Ref<Engine::Image> MakeImage(Engine::Transform& parent, Engine::Vector2 position,
                                                Engine::Vector2 size, Engine::Color color);
    /// A sprite of a texture with a solid border around a centre of another colour.
    static Engine::Ref<Engine::Sprite> MakeFramedSprite(int size, int border, Engine::Color32 frame,
                                                        Engine::Color32 centre);

    /// The mouse, which the player turns into a touch: each step feeds its event and runs a frame.
    static void MoveTo(Engine::Vector2 point);
    static void Press(Engine::Vector2 point);
    static void Release();
    /// A press and a release at the point.
    static void Tap(Engine::Vector2 point);
    /// A press at `from`, moves in even steps to `to`, and a release there.
    static void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps);

    /// Runs a frame and reads the screen back.
    Engine::Ref<Engine::Texture2D> DrawFrame();
    static Engine::Color32 PixelAt(const Engine::Texture2D& shot, int x, int y);
};

/// Compares colours to within a few levels, as blending rounds.
testing::Matcher<Engine::Color32> IsColor(Engine::Color32 expected);

} // namespace Testing
