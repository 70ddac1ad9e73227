#pragma once

#include "reflect/markers.h"

#include <optional>
#include <string>

namespace Engine {

/// The player's window and its OpenGL ES 3 context, or the context alone when drawing off screen. There is
/// one at most, and everything that draws needs it.
class ZQ_CLASS Window {
public:
    struct ZQ_NATIVE Options {
        /// In pixels. By default a portrait window that fits the desktop.
        std::optional<int> width;
        std::optional<int> height;
        /// Draws off screen, needing no display.
        bool headless = false;
        std::string title = "Pelindra";
    };

    /// Throws `InvalidOperationError` with one line that says what is missing, such as a display.
    ZQ_NATIVE static void Open(const Options& options);
    /// Opens one off screen unless one is open.
    ZQ_NATIVE static void EnsureOpen(int width = 720, int height = 1280);
    ZQ_PROPERTY static bool IsOpen();
    ZQ_PROPERTY static bool IsHeadless();
    /// Whether the surface that the window itself shows has this size in pixels. An off-screen surface keeps
    /// the size that it was opened with.
    ZQ_NATIVE static bool HasSurfaceSize(int width, int height);
    static void Close();

    /// Hands what the system reported to input, the screen and the application. Answers false once the
    /// user has asked to close the window.
    ZQ_NATIVE static bool PumpEvents();
    /// Shows what the frame drew.
    ZQ_NATIVE static void Present();

    /// Asks the system for text input, as a focused input field does.
    static void StartTextInput();
    static void StopTextInput();

    ZQ_NATIVE static void Resize(int width, int height);
};

} // namespace Engine
