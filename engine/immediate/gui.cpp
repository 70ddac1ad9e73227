/*
 * Answers each control call on the spot and keeps a record of it for drawing later. A call takes a
 * number from NextControl, which reads the pointer and the keys at the first call of a frame, then
 * tests its rectangle and appends a record. The records wait for the overlay phase, which draws
 * and empties them. A press and the keys are remembered by number alone, so they stay with the
 * right control only while the order of calls holds.
 */
#include "immediate/gui.h"

#include "host/screen.h"
#include "immediate/gui_drawing.h"
#include "input/input.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"
#include "scene/time.h"

namespace Engine {
namespace {

constexpr int None = -1;

/// What the pass knows of this frame and of the controls that stay pressed or keep the keys.
struct PassState {
    int frame = -1;
    int nextId = 0;
    Vector2 pointer;
    bool wentDown = false;
    bool wentUp = false;
    std::string typed;
    int pressed = None;
    int keyboard = None;
    Color color = Color::White();
    int depth = 0;
    std::vector<GuiControl> controls;
};

// Made at first use, so it is ready whichever static or hook asks for it first.
PassState& State() {
    static PassState state;
    return state;
}

const bool hooked = [] {
    FrameLoop::On(FramePhase::Overlay) += [] {
        PassState& state = State();
        // Set up before the drawing, so that the list is emptied on leaving the scope, even by an
        // exception.
        const ScopeExit empty([&] { state.controls.clear(); });
        DrawGuiControls(state.controls);
    };
    FrameLoop::On(FramePhase::Shutdown) += [] { State() = {}; };
    return true;
}();

/// The next control's number, once the frame's pointer and keys are read.
int NextControl() {
    PassState& state = State();
    if (state.frame != Time::FrameCount()) {
        state.frame = Time::FrameCount();
        state.nextId = 0;
        const Vector3 mouse = Input::MousePosition();
        // The mouse counts from the bottom and rectangles from the top: on a screen 1280 high, a
        // mouse y of 1200 becomes 80.
        state.pointer = {mouse.x, static_cast<float>(Screen::Height()) - mouse.y};
        state.wentDown = Input::GetMouseButtonDown(0);
        state.wentUp = Input::GetMouseButtonUp(0);
        state.typed = Input::InputString();
        // The frame of the release keeps the press, since the button needs it to report the click.
        // This drops a press whose button was not called in that frame.
        if (!Input::GetMouseButton(0) && !state.wentUp) {
            state.pressed = None;
        }
    }
    return state.nextId++;
}

void Record(GuiControlKind kind, Rect position, const std::string& text, const GuiStyle& style,
            bool isHovered, bool isActive) {
    // Tint and depth are copied now, so a later SetColor or SetDepth leaves this control as it is.
    PassState& state = State();
    state.controls.push_back({kind, position, text, style, state.color, state.depth, isHovered, isActive});
}

bool IsContinuation(char byte) {
    // In UTF-8 the bytes after a character's first look like 10xxxxxx: of the two bytes C3 A9,
    // only A9 matches.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

int CountCharacters(const std::string& text) {
    return static_cast<int>(std::ranges::count_if(text, [](char byte) { return !IsContinuation(byte); }));
}

/// The text as this frame's typing changes it.
std::string Typed(std::string text, const std::string& typed, int maxLength) {
    // Goes character by character, so a backspace acts on what came just before it: typing a, b,
    // backspace, c into an empty text gives "ac".
    for (std::size_t at = 0; at < typed.size();) {
        std::size_t end = at + 1;
        while (end < typed.size() && IsContinuation(typed[end])) {
            ++end;
        }
        const std::string_view character(typed.data() + at, end - at);
        at = end;
        if (character == "\b") {
            while (!text.empty() && IsContinuation(text.back())) {
                text.pop_back();
            }
            if (!text.empty()) {
                text.pop_back();
            }
        } else if (character != "\n" && character != "\r" && character != "\t" &&
                   (maxLength < 0 || CountCharacters(text) < maxLength)) {
            // Text that is already over the limit is not cut; it takes no more until backspaces
            // bring it below.
            text += character;
        }
    }
    return text;
}

} // namespace

Color Gui::GetColor() {
    return State().color;
}

void Gui::SetColor(Color color) {
    // Holds for later frames too, until it is set again or the shutdown phase resets the state.
    State().color = color;
}

int Gui::Depth() {
    return State().depth;
}

void Gui::SetDepth(int depth) {
    State().depth = depth;
}

void Gui::Box(Rect position, const std::string& text) {
    Box(position, text, GuiStyle::Box());
}

void Gui::Box(Rect position, const std::string& text, const GuiStyle& style) {
    // A box keeps no press, but the call must come before the pointer is used, as it may be what
    // reads this frame's input.
    NextControl();
    Record(GuiControlKind::Box, position, text, style, position.Contains(State().pointer), false);
}

void Gui::Label(Rect position, const std::string& text) {
    Label(position, text, GuiStyle::Label());
}

void Gui::Label(Rect position, const std::string& text, const GuiStyle& style) {
    NextControl();
    Record(GuiControlKind::Label, position, text, style, position.Contains(State().pointer), false);
}

bool Gui::Button(Rect position, const std::string& text) {
    return Button(position, text, GuiStyle::Button());
}

bool Gui::Button(Rect position, const std::string& text, const GuiStyle& style) {
    const int id = NextControl();
    PassState& state = State();
    const bool isHovered = position.Contains(state.pointer);
    // Where buttons overlap, the one called last takes the press over.
    if (state.wentDown && isHovered) {
        state.pressed = id;
    }
    const bool isPressed = state.pressed == id;
    // A press and a release within one frame still make a click, as both flags are then set.
    const bool isClicked = isPressed && state.wentUp && isHovered;
    // A release off the button ends the press without a click. It comes before Record, so the
    // button is no longer drawn as pressed.
    if (isPressed && state.wentUp) {
        state.pressed = None;
    }
    Record(GuiControlKind::Button, position, text, style, isHovered, state.pressed == id);
    return isClicked;
}

std::string Gui::TextField(Rect position, const std::string& text, int maxLength) {
    return TextField(position, text, maxLength, GuiStyle::TextField());
}

std::string Gui::TextField(Rect position, const std::string& text, int maxLength, const GuiStyle& style) {
    const int id = NextControl();
    PassState& state = State();
    const bool isHovered = position.Contains(state.pointer);
    if (state.wentDown) {
        if (isHovered) {
            state.keyboard = id;
        } else if (state.keyboard == id) {
            // Only the field that holds the keys gives them up; otherwise it would take them from
            // a field called earlier that was pressed in this very frame.
            state.keyboard = None;
        }
    }
    const bool hasKeys = state.keyboard == id;
    // The text is not kept here between frames, so the caller must pass the result back in the
    // next one.
    std::string result = hasKeys ? Typed(text, state.typed, maxLength) : text;
    Record(GuiControlKind::TextField, position, result, style, isHovered, hasKeys);
    return result;
}

const std::vector<GuiControl>& Gui::Controls() {
    return State().controls;
}

} // namespace Engine
