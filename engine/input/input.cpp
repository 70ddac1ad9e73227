/*
 * Collects what the window, tests and `Finger` feed, and turns it into one steady picture of the
 * keys and the mouse for each frame. The `Feed` calls for keys, buttons and moves append to one
 * ordered queue; `Advance` runs in the frame loop's `Begin` phase and takes from it into the held,
 * down and up sets that the getters read. Mouse buttons share the key table, and the touch calls
 * are derived from the left button. Everything lives in the one object that `State` answers.
 */
#include "input/input.h"

#include "runtime/console.h"
#include "runtime/errors.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"

#include <bitset>
#include <deque>
#include <variant>

namespace Engine {
namespace {

constexpr int KeySlots = 512;
constexpr int MouseButtons = 3;

struct KeyChange {
    int slot;
    bool isDown;
};

/// What the window reported since the last frame, in order.
using Report = std::variant<KeyChange, Vector2>;

struct InputState {
    InputState() = default;
    InputState(const InputState&) = delete;
    // Lets shutdown reset every field at once with `made = {}`, the feeder included.
    InputState& operator=(InputState&& other) = default;

    std::deque<Report> pending;
    std::string pendingText;
    Vector2 pendingScroll;
    std::string composition;

    std::bitset<KeySlots> held;
    std::bitset<KeySlots> wentDown;
    std::bitset<KeySlots> wentUp;
    Vector2 mouse;
    Vector2 previousMouse;
    Vector2 scroll;
    std::string text;
    bool isMultiTouch = true;
    Action frameFeeder;

    /// A key that changes twice between two frames changes once in each of them, so a quick click is seen.
    void Advance() {
        // Runs before the queue is read, so what the feeder adds can be taken in this frame.
        if (frameFeeder) {
            Guarded(frameFeeder);
        }
        wentDown.reset();
        wentUp.reset();
        previousMouse = mouse;
        std::bitset<KeySlots> changed;
        while (!pending.empty()) {
            if (const auto* change = std::get_if<KeyChange>(&pending.front())) {
                // A second change of the same key stops the whole queue, later moves included, so
                // order is kept. Down and up fed together give down in this frame and up in the
                // next.
                if (changed[change->slot]) {
                    break;
                }
                changed[change->slot] = true;
                // A repeated down for a held key is no new press, so `wentDown` stays clear.
                if (held[change->slot] != change->isDown) {
                    held[change->slot] = change->isDown;
                    (change->isDown ? wentDown : wentUp)[change->slot] = true;
                }
            } else {
                mouse = std::get<Vector2>(pending.front());
            }
            pending.pop_front();
        }
        text = std::move(pendingText);
        // A moved-from string has no promised content, so it is emptied explicitly.
        pendingText.clear();
        scroll = std::exchange(pendingScroll, {});
    }
};

InputState& State() {
    // The listeners go to the one state, not to the fresh one that a shutdown puts in its place.
    static InputState& state = []() -> InputState& {
        InputState& made = Immortal<InputState>();
        FrameLoop::On(FramePhase::Begin) += [&made] { made.Advance(); };
        FrameLoop::On(FramePhase::Shutdown) += [&made] { made = {}; };
        return made;
    }();
    return state;
}

int SlotOf(KeyCode key) {
    const int slot = static_cast<int>(key);
    // A code outside the table falls to slot 0 instead of indexing past the bitsets.
    return slot >= 0 && slot < KeySlots ? slot : 0;
}

int SlotOfButton(int button) {
    if (button < 0 || button >= MouseButtons) {
        throw ArgumentError("There is no mouse button " + std::to_string(button) + ".");
    }
    return static_cast<int>(KeyCode::Mouse0) + button;
}

} // namespace

bool Input::GetKey(KeyCode key) {
    return State().held[SlotOf(key)];
}

bool Input::GetKeyDown(KeyCode key) {
    return State().wentDown[SlotOf(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    return State().wentUp[SlotOf(key)];
}

bool Input::GetMouseButton(int button) {
    return State().held[SlotOfButton(button)];
}

bool Input::GetMouseButtonDown(int button) {
    return State().wentDown[SlotOfButton(button)];
}

bool Input::GetMouseButtonUp(int button) {
    return State().wentUp[SlotOfButton(button)];
}

Vector3 Input::MousePosition() {
    return {State().mouse.x, State().mouse.y, 0};
}

Vector2 Input::MouseScrollDelta() {
    return State().scroll;
}

int Input::TouchCount() {
    const InputState& state = State();
    const int slot = SlotOfButton(0);
    // The frame of the release still counts as a touch, so that callers can see its `Ended` phase.
    return state.held[slot] || state.wentUp[slot] ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) {
        throw RangeError("There is no touch " + std::to_string(index) + ".");
    }
    const InputState& state = State();
    const int slot = SlotOfButton(0);
    Touch touch;
    touch.position = state.mouse;
    touch.deltaPosition = state.mouse - state.previousMouse;
    // Down and up cannot both be set here, since `Advance` changes a slot once a frame at most.
    // The delta is cleared because the movement that led to the press came before the touch.
    if (state.wentDown[slot]) {
        touch.phase = TouchPhase::Began;
        touch.deltaPosition = {};
    } else if (state.wentUp[slot]) {
        touch.phase = TouchPhase::Ended;
    } else {
        touch.phase = touch.deltaPosition == Vector2() ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    return touch;
}

bool Input::MultiTouchEnabled() {
    return State().isMultiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    State().isMultiTouch = enabled;
}

const std::string& Input::InputString() {
    return State().text;
}

const std::string& Input::CompositionString() {
    return State().composition;
}

void Input::ResetInputAxes() {
    InputState& state = State();
    for (int slot = 0; slot < KeySlots; ++slot) {
        if (state.held[slot]) {
            // The releases are queued, not applied, so the keys stay held until `Advance` takes
            // them, and `GetKeyUp` then reports them.
            state.pending.emplace_back(KeyChange{slot, false});
        }
    }
}

void Input::FeedKey(KeyCode key, bool isDown) {
    State().pending.emplace_back(KeyChange{SlotOf(key), isDown});
}

void Input::FeedMouseButton(int button, bool isDown) {
    State().pending.emplace_back(KeyChange{SlotOfButton(button), isDown});
}

void Input::FeedMouseMove(Vector2 position) {
    State().pending.emplace_back(position);
}

void Input::FeedScroll(Vector2 delta) {
    // Scrolls between two frames add up: 1 and then 2 show as 3.
    State().pendingScroll = State().pendingScroll + delta;
}

void Input::FeedText(const std::string& text) {
    State().pendingText += text;
}

void Input::SetFrameFeeder(Action feeder) {
    State().frameFeeder = std::move(feeder);
}

void Input::FeedComposition(std::string text) {
    // Takes effect at once, not through `Advance`, and stays until the next call or shutdown.
    State().composition = std::move(text);
}

} // namespace Engine
