/*
 * Opens the one SDL window, shown or off screen, with an OpenGL ES 3 context, and turns SDL's
 * events into calls on Input, Application and Screen. Open starts the video system when needed,
 * creates the window and context, then reports the graphics device and the size. After that the
 * frame loop is expected to call PumpEvents and Present. Close drops the window and context but
 * leaves the video system running for the next Open. All of it shares one unguarded state.
 */
#include "host/window.h"

#include "host/application.h"
#include "host/screen.h"
#include "host/system_info.h"
#include "input/input.h"
#include "runtime/errors.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdlib>

namespace Engine {
namespace {

constexpr float DesktopShare = 0.9f;
constexpr float PortraitAspect = 9.0f / 16.0f;

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool isHeadless = false;
    /// The pixels of the window's own surface: its drawable, or the off-screen surface, which keeps the size
    /// that the window was opened with.
    int surfaceWidth = 0;
    int surfaceHeight = 0;
};

WindowState state;

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

[[noreturn]] void Fail(const std::string& what) {
    // Read before Close, whose SDL calls may replace the error text. Closing also clears a
    // half-opened window, so that Open can be tried again.
    const std::string reason = SDL_GetError();
    Window::Close();
    throw InvalidOperationError(what + ": " + reason);
}

/// A portrait window that takes most of the desktop's height and fits its width.
void FitDesktop(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        // Used when the bounds are unknown. It leads to a height of 720 and a width of 405.
        usable = {0, 0, 1280, 800};
    }
    height = static_cast<int>(static_cast<float>(usable.h) * DesktopShare);
    width = static_cast<int>(static_cast<float>(height) * PortraitAspect);
    // On a narrow desktop the width decides instead. For 600 by 1920 the first try is 972 by 1728,
    // which is too wide, so it becomes 540 by 960.
    if (width > usable.w) {
        width = static_cast<int>(static_cast<float>(usable.w) * DesktopShare);
        height = static_cast<int>(static_cast<float>(width) / PortraitAspect);
    }
}

KeyCode KeyOf(SDL_Keycode key) {
    // The cast needs KeyCode to give letters and digits the same numbers as SDL, which uses their
    // lower-case ASCII codes.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        return static_cast<KeyCode>(key);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        // Relies on F1 to F12 being consecutive in both enumerations: F3 is F1 plus 2.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        // HandleKey drops None, so a key without a match here never reaches Input as a key.
        return KeyCode::None;
    }
}

std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString answers null on an error, and a std::string must not be built from null.
    return text ? text : "Unknown";
}

bool HasGlExtension(std::string_view wanted) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        // OpenGL ES 3 lists extensions one by one, and the whole name must match, so a longer name
        // with the same beginning does not count.
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && wanted == name) {
            return true;
        }
    }
    return false;
}

// Needs a current context, so it runs only after Open has created one.
void ReportGraphicsDevice() {
    GLint drawBuffers = 0;
    GLint textureSize = 0;
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &drawBuffers);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    SystemInfo::SignalGraphicsDevice(GlText(GL_RENDERER), GlText(GL_VENDOR), GlText(GL_VERSION), drawBuffers,
                                     textureSize, HasGlExtension("GL_KHR_texture_compression_astc_ldr"));
}

void ReadDrawableSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(state.window, &width, &height);
    // Off screen the surface keeps the size it was opened with, so only the reported screen size
    // changes here.
    if (!state.isHeadless) {
        state.surfaceWidth = width;
        state.surfaceHeight = height;
    }
    Screen::SignalSize(width, height);
}

/// The mouse in pixels from the lower left corner.
Vector2 MousePoint(int x, int y) {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(state.window, &windowWidth, &windowHeight);
    // SDL gives the mouse in window units, which may be larger than pixels. With a window 360 wide
    // and a screen of 720 by 1280 the scale is 2, so the point (10, 20) becomes (20, 1240). A
    // width of 0 falls back to a scale of 1 instead of dividing by it.
    const float scale =
        windowWidth > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(windowWidth) : 1;
    return {static_cast<float>(x) * scale,
            static_cast<float>(Screen::Height()) - static_cast<float>(y) * scale};
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        ReadDrawableSize();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Application::SignalFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Comes before the signal, so that whoever hears of the lost focus runs after the input
        // was reset.
        Input::ResetInputAxes();
        Application::SignalFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        Application::SignalPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        Application::SignalPause(false);
        break;
    default:
        break;
    }
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const bool isDown = event.type == SDL_KEYDOWN;
    const KeyCode key = KeyOf(event.keysym.sym);
    // SDL sends no text event for these two keys, so their characters are fed by hand. Repeats
    // count here: a held Backspace goes on deleting.
    if (isDown && key == KeyCode::Backspace) {
        Input::FeedText("\b");
    } else if (isDown && key == KeyCode::Return) {
        Input::FeedText("\n");
    }
    // Repeats are left out, so a held key is fed as one press and one release.
    if (key != KeyCode::None && event.repeat == 0) {
        Input::FeedKey(key, isDown);
    }
}

/// Answers false for a request to quit.
bool Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event.key);
        break;
    case SDL_TEXTINPUT:
        // Committed text ends the composition, which is cleared first so that the same letters are
        // not there twice.
        Input::FeedComposition({});
        Input::FeedText(event.text.text);
        break;
    case SDL_TEXTEDITING:
        Input::FeedComposition(event.edit.text);
        break;
    case SDL_MOUSEMOTION:
        Input::FeedMouseMove(MousePoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL numbers the buttons left 1, middle 2, right 3, while Input gets left 0, right 1,
        // middle 2. For the right button the index is 3 - 1 = 2, which gives 1. Further buttons
        // are ignored, and the range check also keeps the index inside the table.
        if (event.button.button >= SDL_BUTTON_LEFT && event.button.button <= SDL_BUTTON_RIGHT) {
            static constexpr int Buttons[] = {0, 2, 1};
            // Moves the pointer first, so that the press or release counts at its own position
            // even without a motion event before it.
            Input::FeedMouseMove(MousePoint(event.button.x, event.button.y));
            Input::FeedMouseButton(Buttons[event.button.button - SDL_BUTTON_LEFT],
                                   event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    case SDL_MOUSEWHEEL:
        Input::FeedScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
        break;
    default:
        break;
    }
    return true;
}

void StartVideo(std::string_view driver) {
    // The hints are read while the video system starts, so they must be set before it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::string(driver).c_str());
    // The drawing goes through the GL ES library, which only EGL contexts serve.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // SDL would otherwise turn an interrupt or terminate signal into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("The video system cannot start");
    }
    // Asked for before the library loads, which otherwise loads the desktop GL library as well.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // These attributes apply to windows and contexts created later. The buffer sizes are minimums,
    // not exact demands.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Held for the life of the video system, so that closing the last window does not unload the driver.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        Fail("The GL ES library cannot load");
    }
}

} // namespace

// The steps depend on each other: the desktop's size can be asked only with video running, the
// context needs the window, and the device report needs the context. A failure in SDL goes through
// Fail, which closes what was opened.
void Window::Open(const Options& options) {
    if (state.window) {
        throw InvalidOperationError("The window is open already.");
    }
    if (!options.headless && !HasDisplay()) {
        throw InvalidOperationError(
            "No display to open a window on; run with --headless to draw off screen.");
    }
    const std::string_view driver = options.headless ? "offscreen" : "x11";
    // Close leaves the video system up, so an earlier window may have left the other driver
    // running. A driver can be changed only by a restart of the video system.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetCurrentVideoDriver() != driver) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        StartVideo(driver);
    }
    int width = 0;
    int height = 0;
    FitDesktop(width, height);
    // Each side is replaced on its own: with only a width given, the height still comes from the
    // desktop.
    width = options.width.value_or(width);
    height = options.height.value_or(height);
    const Uint32 flags = SDL_WINDOW_OPENGL | (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, flags);
    if (!state.window) {
        Fail("The window cannot open");
    }
    state.context = SDL_GL_CreateContext(state.window);
    if (!state.context) {
        Fail("No OpenGL ES 3 context");
    }
    // Must be set before ReadDrawableSize, which decides by it whether to record the surface's
    // size.
    state.isHeadless = options.headless;
    ReportGraphicsDevice();
    // The frame loop keeps the pace itself.
    SDL_GL_SetSwapInterval(0);
    // SDL 2 may begin with text input on; it stays off until StartTextInput is called.
    SDL_StopTextInput();
    ReadDrawableSize();
    // ReadDrawableSize skipped the surface, so the requested size is recorded here and replaces
    // the drawable's size on Screen.
    if (options.headless) {
        state.surfaceWidth = width;
        state.surfaceHeight = height;
        Screen::SignalSize(width, height);
    }
}

void Window::EnsureOpen(int width, int height) {
    // A window that is already open is kept, whatever its size and whether it is shown or not;
    // HasSurfaceSize tells whether the size fits.
    if (!state.window) {
        Open({.width = width, .height = height, .headless = true});
    }
}

bool Window::IsOpen() {
    return state.window != nullptr;
}

bool Window::IsHeadless() {
    return state.isHeadless;
}

// Compares the real surface, not Screen's size. Off screen, a window opened at 720 by 1280 and
// resized to 800 by 600 still matches only 720 by 1280.
bool Window::HasSurfaceSize(int width, int height) {
    return state.window && state.surfaceWidth == width && state.surfaceHeight == height;
}

void Window::Close() {
    // The context goes before the window it was made for. Each is checked because Fail may call
    // this with only a part created, and a second Close finds nothing to do.
    if (state.context) {
        SDL_GL_DeleteContext(state.context);
    }
    if (state.window) {
        SDL_DestroyWindow(state.window);
    }
    // The video system stays up: stopping it would unload the GL driver, and with it what the driver keeps.
    state = {};
}

bool Window::PumpEvents() {
    bool goesOn = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Handle stands first so that it runs even after a quit request; the other way round, the
        // rest of the queue would be taken out and lost.
        goesOn = Handle(event) && goesOn;
    }
    return goesOn;
}

void Window::Present() {
    if (!state.window) {
        return;
    }
    if (state.isHeadless) {
        // Finished as a swap would finish a shown one, so that a frame off screen takes what it would on one.
        glFinish();
    } else {
        SDL_GL_SwapWindow(state.window);
    }
}

void Window::StartTextInput() {
    if (state.window) {
        SDL_StartTextInput();
    }
}

void Window::StopTextInput() {
    if (state.window) {
        SDL_StopTextInput();
    }
}

void Window::Resize(int width, int height) {
    if (!state.window) {
        return;
    }
    SDL_SetWindowSize(state.window, width, height);
    if (state.isHeadless) {
        // Off screen only the reported size follows the request, as the surface itself keeps its
        // size. A shown window reports the drawable size that SDL gives it, which may differ from
        // the request.
        Screen::SignalSize(width, height);
    } else {
        ReadDrawableSize();
    }
}

} // namespace Engine
