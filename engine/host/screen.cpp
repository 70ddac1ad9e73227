/*
 * Holds the size, density, safe area and orientation that the program sees as its screen. The
 * values live in one shared state with phone-like defaults, so they can be read before a window
 * exists. Sizes arrive through SignalSize, either from the window or from SetResolution, which
 * also resizes an open window.
 */
#include "host/screen.h"

#include "host/window.h"
#include "runtime/errors.h"
#include "runtime/lifetime.h"

#include <optional>

namespace Engine {
namespace {

constexpr int LargestSide = 16384;

struct ScreenState {
    int width = 720;
    int height = 1280;
    float dpi = 320;
    std::optional<Rect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool isFullScreen = false;
};

ScreenState& State() {
    return Immortal<ScreenState>();
}

} // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

float Screen::Dpi() {
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

Rect Screen::SafeArea() {
    const ScreenState& state = State();
    // The default is worked out at each call and so follows a change of size; an area that was set
    // stays as it is.
    return state.safeArea.value_or(
        Rect(0, 0, static_cast<float>(state.width), static_cast<float>(state.height)));
}

void Screen::SetSafeArea(Rect area) {
    State().safeArea = area;
}

ScreenOrientation Screen::Orientation() {
    return State().orientation;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    State().orientation = orientation;
}

bool Screen::FullScreen() {
    return State().isFullScreen;
}

void Screen::SetFullScreen(bool fullScreen) {
    State().isFullScreen = fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Checked before anything changes, so a refused size leaves the mode and the window as they
    // were.
    if (width < 1 || height < 1 || width > LargestSide || height > LargestSide) {
        throw ArgumentError("A resolution of " + std::to_string(width) + "x" + std::to_string(height) +
                            " cannot be drawn.");
    }
    State().isFullScreen = fullScreen;
    if (Window::IsOpen()) {
        Window::Resize(width, height);
    }
    // Without a window this alone records the size. With one, it replaces the size that Resize has
    // just reported, until the next size event.
    SignalSize(width, height);
}

void Screen::SignalSize(int width, int height) {
    State().width = width;
    State().height = height;
}

} // namespace Engine
