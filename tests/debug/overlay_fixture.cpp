/*
 * Builds the running application that the overlay tests share and turns taps into mouse input.
 * Content is packed before the application is spawned, and the profiler is switched on only after
 * a first frame. Every helper that needs the screen to react runs frames itself, so tests that
 * count frames must include them.
 */
#include "debug/overlay_fixture.h"

#include "canvas/rect_transform.h"
#include "client/client_application.h"
#include "core/system_package.h"
#include "host/window.h"
#include "input/event_system.h"
#include "input/input.h"
#include "render/graphics.h"
#include "support/folders.h"

#include <cstdlib>
#include <fstream>

namespace Testing {

using namespace Engine;

OverlayTest::OverlayTest(const std::vector<std::filesystem::path>& gameContent) {
    Window::Open({.width = Width, .height = Height, .headless = true});
    std::vector<std::filesystem::path> folders = {SourceFolder() / "content/base"};
    folders.insert(folders.end(), gameContent.begin(), gameContent.end());
    Pack(SystemPackage(), folders);
    New<SceneObject>("EventSystem")->AddComponent<EventSystem>();
    system = Spawn<ZqFrame::ClientApplication>("System")->getSystemManager();
    const Ref<Transform> child = system->transform().Find(ZqFrame::ClientApplication::DebugOverlayName);
    overlay = child->GetComponent<ZqFrame::Extensions::GameDebug::DebugCanvas>();
    RunFrames(1);
    system->EnableProfiler(true);
    RunFrames(2);
}

void OverlayTest::Tap(Vector2 point) {
    Input::FeedMouseMove(point);
    // Press and release each get a frame of their own, so that both states are seen by the input
    // handling. A tap at a point costs two frames, a tap on a widget three.
    Input::FeedMouseButton(0, true);
    RunFrames(1);
    Input::FeedMouseButton(0, false);
    RunFrames(1);
}

void OverlayTest::Tap(const Component& widget) {
    RunFrames(1);
    const Ref<RectTransform> rect = widget.GetComponent<RectTransform>();
    const std::array<Vector3, 4> corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (10, 20) and (50, 40)
    // give (30, 30). World units are taken as pixels here.
    Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
}

void OverlayTest::TapSwitch() const {
    const Ref<ZqFrame::NoBlockClickHandler> tapArea = overlay->click_switch.Lock();
    for (int tap = 0; tap < tapArea->clickTimes; ++tap) {
        Tap(*tapArea);
    }
}

Ref<Component> OverlayTest::OpenProfilerMenu(const std::string& name) const {
    TapSwitch();
    for (const Ref<Component>& item : overlay->addonItems()) {
        if (item->sceneObject().Name() == "Profiler") {
            Tap(*item);
        }
    }
    // The items are asked for again after the Profiler tap has unfolded the menu. Without a match
    // the result is null.
    for (const Ref<Component>& item : overlay->addonItems()) {
        if (item->sceneObject().Name() == name) {
            return item;
        }
    }
    return nullptr;
}

Ref<Texture2D> OverlayTest::Shot(const std::string& name) {
    RunFrames(1);
    const Ref<Texture2D> shot = ScreenCapture::CaptureScreenshotAsTexture();
    if (const char* folder = std::getenv("PELINDRA_TEST_SHOTS")) {
        const Bytes png = shot->EncodeToPNG();
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    return shot;
}

Color32 OverlayTest::PixelAt(const Texture2D& shot, int x, int y) {
    return shot.Pixels()[static_cast<std::size_t>(y) * shot.Width() + x];
}

std::vector<Color32> OverlayTest::SceneRows(const Texture2D& shot) {
    const std::vector<Color32>& pixels = shot.Pixels();
    // Rows are stored from the bottom up, so the first 370 rows of 360 pixels, 133200 in all, are
    // the lower part.
    return {pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(SceneHeight) * shot.Width()};
}

} // namespace Testing
