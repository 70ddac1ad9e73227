#pragma once

#include "math/vector.h"

namespace Engine {

/// The phone's motion sensor. A desktop has none; the player and tests may give it one and set what it
/// reports.
class ZQ_CLASS Gyroscope {
public:
    ZQ_PROPERTY static bool IsAvailable() { return State().available; }
    ZQ_PROPERTY static void SetIsAvailable(bool available) { State().available = available; }
    /// Whether it reports; off at first.
    ZQ_PROPERTY static bool Enabled() { return State().enabled; }
    ZQ_PROPERTY static void SetEnabled(bool enabled) { State().enabled = enabled; }
    /// Gravity in the device's frame, in units of g: (0, -1, 0) upright, (0, 0, -1) lying flat face up.
    ZQ_PROPERTY static Vector3 Gravity() { return State().enabled ? State().gravity : Vector3::Zero(); }
    ZQ_PROPERTY static void SetGravity(Vector3 gravity) { State().gravity = gravity; }

private:
    struct Reading {
        bool available = false;
        bool enabled = false;
        Vector3 gravity = {0, -1, 0};
    };

    static Reading& State() {
        static Reading reading;
        return reading;
    }
};

} // namespace Engine
