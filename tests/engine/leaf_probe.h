#pragma once

#include "math/vector.h"
#include "runtime/errors.h"
#include "scene/behaviour.h"

#include <string>

namespace Testing {

/// A record with a leaf that changes it.
struct ZQ_CLASS LeafPoint {
    float x = 0;
    float y = 0;

    LeafPoint() = default;
    LeafPoint(float x, float y) : x(x), y(y) {}

    ZQ_LEAF void Scale(float by) {
        x *= by;
        y *= by;
    }
};

/// A component whose fields and marked methods take the compiler's own road, one of each kind.
class ZQ_CLASS LeafProbe : public Engine::ScriptBehaviour {
public:
    enum class Side { Left, Right = 3 };

    int Count = 0;
    float Ratio = 0;
    bool IsOn = false;
    Side Facing = Side::Left;
    Engine::Vector3 Offset;
    Engine::Delegate<float(float)> Filter;

    ZQ_LEAF int Add(int amount) { return Count += amount; }
    ZQ_LEAF float Scaled(float by, bool negates) const { return negates ? -Ratio * by : Ratio * by; }
    ZQ_LEAF static double Half(double number) { return number / 2; }
    ZQ_LEAF void Face(Side side, const Engine::Vector3& offset) {
        Facing = side;
        Offset = offset;
    }
    ZQ_LEAF void Fail(int code) {
        throw Engine::InvalidOperationError("failed with " + std::to_string(code));
    }

    /// Heard when the children of the probe's object change, which a script's function may be.
    Engine::Delegate<void()> ChildrenChanged;
    void OnChildrenChanged() override {
        if (ChildrenChanged) {
            ChildrenChanged();
        }
    }

    /// Marked by mistake: the filter may be a script's.
    ZQ_LEAF float Filtered(float input) const { return Filter(input); }
};

} // namespace Testing
