#pragma once

#include "core/system/system_manager.h"
#include "debug/overlay/debug_canvas.h"
#include "render/texture_2d.h"
#include "support/engine_test.h"

#include <string>
#include <vector>

namespace Testing {

/// The framework's debug overlay on the game's system object, switched on by the profiler switch, on a
/// phone-sized screen of 360 by 640 pixels with an event system that takes taps.
class OverlayTest : public EngineTest {
protected:
    static constexpr int Width = 360;
    static constexpr int Height = 640;

    /// With the framework's own content, and the game's content folders laid over it.
    explicit OverlayTest(const std::vector<std::filesystem::path>& gameContent = {});

    /// A press and release at a point in pixels from the lower left corner.
    static void Tap(Engine::Vector2 point);
    /// Taps the centre of a widget, once a frame has laid it out.
    static void Tap(const Engine::Component& widget);
    /// The run of taps on the overlay's switch in the upper left corner.
    void TapSwitch() const;
    /// Taps the overlay open and its Profiler menu unfolded, and answers that menu's item of the name.
    Engine::Ref<Engine::Component> OpenProfilerMenu(const std::string& name) const;

    /// Draws a frame and reads it back. With PELINDRA_TEST_SHOTS naming a folder, it is also written there as
    /// NAME.png.
    static Engine::Ref<Engine::Texture2D> Shot(const std::string& name);
    static Engine::Color32 PixelAt(const Engine::Texture2D& shot, int x, int y);
    /// The lower part of the screen, where the scene shows below the overlay's widgets.
    static std::vector<Engine::Color32> SceneRows(const Engine::Texture2D& shot);
    static constexpr int SceneHeight = 370;

    Engine::Ref<ZqFrame::SystemManager> system;
    Engine::Ref<ZqFrame::Extensions::GameDebug::DebugCanvas> overlay;
};

} // namespace Testing
