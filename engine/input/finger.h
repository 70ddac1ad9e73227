#pragma once

#include "reflect/markers.h"

namespace Engine {

/// A finger that scripts, tests and the player's --tap and --drag put on the screen. It goes the way of a
/// real one: through the input state, a step a frame, so that the event system's raycast decides what it
/// presses, covered buttons and pop-up backdrops included. Points are pixels from the lower left corner of
/// the screen, as `Input.MousePosition` gives them and `Camera.WorldToScreenPoint` answers.
///
/// Gestures queue up and run one after the other; the first step of one asked for during a frame comes in the
/// next frame.
class ZQ_CLASS Finger {
public:
    /// Moves to the point, then presses, then lifts: three frames.
    static void Tap(float x, float y);
    /// Moves to the start and presses, moves to the end in even steps over `frames` frames, then lifts.
    static void Drag(float fromX, float fromY, float toX, float toY, int frames = 10);
    /// Moves to the point and presses, and stays down.
    static void Press(float x, float y);
    /// Moves, down or not.
    static void MoveTo(float x, float y);
    /// Lifts where it is.
    static void Release();

    /// The frames that the queued gestures still take; 0 once they are done.
    ZQ_PROPERTY static int PendingSteps();
    /// Drops the steps not yet taken, and lifts the finger if it is down.
    static void Cancel();

    /// The most frames one drag may take, and the most steps that may wait at once.
    static constexpr int MaxDragFrames = 600;
    static constexpr int MaxPendingSteps = 10'000;
};

} // namespace Engine
