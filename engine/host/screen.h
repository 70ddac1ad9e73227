#pragma once

#include "math/shapes.h"

namespace Engine {

enum class ZQ_ENUM ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

/// A size of the screen in pixels and its refresh rate in hertz.
struct ZQ_CLASS Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
};

/// The surface that the player draws on: the window's drawing area, or the off-screen one. Tests and the
/// player may set the device's facts (its dots per inch and safe area).
class ZQ_CLASS Screen {
public:
    /// In pixels.
    ZQ_PROPERTY static int Width();
    ZQ_PROPERTY static int Height();
    /// The surface's size now, refreshed at the display's usual 60 hertz.
    ZQ_PROPERTY static Resolution CurrentResolution() { return {Width(), Height(), 60}; }
    ZQ_PROPERTY static float Dpi();
    ZQ_PROPERTY static void SetDpi(float dpi);

    /// The part that no notch or rounded corner covers, in pixels. The whole screen unless set.
    ZQ_PROPERTY static Rect SafeArea();
    ZQ_PROPERTY static void SetSafeArea(Rect area);

    ZQ_PROPERTY static ScreenOrientation Orientation();
    ZQ_PROPERTY static void SetOrientation(ScreenOrientation orientation);
    ZQ_PROPERTY static bool FullScreen();
    ZQ_PROPERTY static void SetFullScreen(bool fullScreen);

    /// Sizes the window, or the off-screen surface, in pixels. Sizes below 1 or above 16384 are refused.
    static void SetResolution(int width, int height, bool fullScreen = false);

    /// For the window: the surface has this size now.
    ZQ_NATIVE static void SignalSize(int width, int height);
};

} // namespace Engine
