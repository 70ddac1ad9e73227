/*
 * Plays scripted gestures as mouse input, one step a frame. Each gesture becomes a list of steps
 * that `Queue` puts behind those already waiting, and it hands `Input` a feeder that calls
 * `TakeStep` at the start of each frame. What a step feeds goes through the same calls as real
 * mouse input, so readers of `Input` see it in that very frame. The queue and the finger's up or
 * down state live in one `FingerState`.
 */
#include "input/finger.h"

#include "input/input.h"
#include "math/vector.h"
#include "runtime/errors.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"

#include <cmath>
#include <deque>
#include <optional>
#include <vector>

namespace Engine {
namespace {

/// What the finger does in one frame: it moves first, then goes down or up.
struct Step {
    std::optional<Vector2> move;
    std::optional<bool> press;
};

struct FingerState {
    std::deque<Step> steps;
    bool isDown = false;

    void TakeStep() {
        if (steps.empty()) {
            return;
        }
        const Step step = steps.front();
        steps.pop_front();
        if (step.move) {
            Input::FeedMouseMove(*step.move);
        }
        // A lift without a press, or a second press, feeds nothing but still uses up its frame.
        if (step.press && *step.press != isDown) {
            isDown = *step.press;
            Input::FeedMouseButton(0, isDown);
        }
    }
};

FingerState& State() {
    static FingerState& state = []() -> FingerState& {
        FingerState& made = Immortal<FingerState>();
        // Shutdown empties the queue and lifts the finger in place, so the reference held here
        // stays good.
        FrameLoop::On(FramePhase::Shutdown) += [&made] { made = {}; };
        return made;
    }();
    return state;
}

Vector2 PointOf(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        throw ArgumentError("A finger goes to a finite point, not (" + std::to_string(x) + ", " +
                            std::to_string(y) + ").");
    }
    return {x, y};
}

/// Queues the steps of one gesture, all or none.
void Queue(const std::vector<Step>& steps) {
    FingerState& state = State();
    // Checked before anything is inserted, so a refused gesture leaves the queue as it was.
    if (state.steps.size() + steps.size() > static_cast<std::size_t>(Finger::MaxPendingSteps)) {
        throw InvalidOperationError("The finger has " + std::to_string(state.steps.size()) +
                                    " steps waiting already.");
    }
    state.steps.insert(state.steps.end(), steps.begin(), steps.end());
    // The input state forgets its feeder when the frame loop shuts down, so it is given again.
    Input::SetFrameFeeder([] { State().TakeStep(); });
}

} // namespace

void Finger::Tap(float x, float y) {
    const Vector2 point = PointOf(x, y);
    Queue({{.move = point}, {.press = true}, {.press = false}});
}

void Finger::Drag(float fromX, float fromY, float toX, float toY, int frames) {
    if (frames < 1 || frames > MaxDragFrames) {
        throw ArgumentError("A drag takes 1 to " + std::to_string(MaxDragFrames) + " frames, not " +
                            std::to_string(frames) + ".");
    }
    const Vector2 from = PointOf(fromX, fromY);
    const Vector2 to = PointOf(toX, toY);
    std::vector<Step> steps = {{.move = from}, {.press = true}};
    for (int frame = 1; frame <= frames; ++frame) {
        // Counting from 1 ends the move at the target: with 4 frames from x 0 to 100 the steps are
        // 25, 50, 75 and 100. The whole drag takes `frames` + 3 steps.
        const float done = static_cast<float>(frame) / static_cast<float>(frames);
        steps.push_back({.move = from + (to - from) * done});
    }
    steps.push_back({.press = false});
    Queue(steps);
}

void Finger::Press(float x, float y) {
    const Vector2 point = PointOf(x, y);
    Queue({{.move = point}, {.press = true}});
}

void Finger::MoveTo(float x, float y) {
    Queue({{.move = PointOf(x, y)}});
}

void Finger::Release() {
    Queue({{.press = false}});
}

int Finger::PendingSteps() {
    return static_cast<int>(State().steps.size());
}

void Finger::Cancel() {
    FingerState& state = State();
    // Cleared first, so that the lift is the very next step.
    state.steps.clear();
    if (state.isDown) {
        Queue({{.press = false}});
    }
}

} // namespace Engine
