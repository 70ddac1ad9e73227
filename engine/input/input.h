#pragma once

#include "input/key_code.h"
#include "input/touch.h"
#include "runtime/delegate.h"

#include <string>
#include <vector>

namespace Engine {

/// The state of the keys, the mouse and the touches in this frame. The window feeds it before the frame's
/// input phase; anything else may feed it too, which is how tests press keys. The mouse stands in for the
/// first finger.
class ZQ_CLASS Input {
public:
    static bool GetKey(KeyCode key);
    /// In the frame in which the key went down, or up.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    /// 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    ZQ_PROPERTY static Vector3 MousePosition();
    ZQ_PROPERTY static Vector2 MouseScrollDelta();

    ZQ_PROPERTY static int TouchCount();
    /// Throws for an index past `TouchCount`.
    static Touch GetTouch(int index);
    ZQ_PROPERTY static bool TouchSupported() { return true; }
    ZQ_PROPERTY static bool MultiTouchEnabled();
    ZQ_PROPERTY static void SetMultiTouchEnabled(bool enabled);
    ZQ_PROPERTY static bool MousePresent() { return true; }

    /// The text typed in this frame, with "\b" for a backspace and "\n" for a return.
    ZQ_PROPERTY static const std::string& InputString();
    /// What an input method is composing and has not yet committed.
    ZQ_PROPERTY static const std::string& CompositionString();

    /// Forgets every key and button that is held, as when the window loses focus.
    static void ResetInputAxes();

    /// For the window and for tests. What is fed between two frames shows in the next one.
    ZQ_NATIVE static void FeedKey(KeyCode key, bool isDown);
    ZQ_NATIVE static void FeedMouseButton(int button, bool isDown);
    /// In pixels from the lower left corner.
    ZQ_NATIVE static void FeedMouseMove(Vector2 position);
    ZQ_NATIVE static void FeedScroll(Vector2 delta);
    ZQ_NATIVE static void FeedText(const std::string& text);
    ZQ_NATIVE static void FeedComposition(std::string text);
    /// Called at the start of every frame, before what was fed is taken in, so that what it feeds shows in
    /// that very frame. There is one; `Finger` sets it.
    ZQ_NATIVE static void SetFrameFeeder(Action feeder);
};

} // namespace Engine
