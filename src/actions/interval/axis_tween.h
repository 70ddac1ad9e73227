#pragma once

#include "actions/nodes/cc_node.h"

#include <initializer_list>

namespace ZqAction::Detail {

/// One of a node's axes as a scale, rotate or skew action drives it: the node's setter, where the axis stood
/// when the action started and how far the action carries it.
struct TweenedAxis {
    void (TargetObject::*write)(float);
    float start;
    float delta;
};

/// The step of those actions: each axis, in the order given, goes to its start plus `time` of its delta.
/// An action without a node writes nothing.
inline void TweenAxes(CCNode* node, float time, std::initializer_list<TweenedAxis> axes) {
    if (!node) {
        return;
    }
    for (const TweenedAxis& axis : axes) {
        (node->*axis.write)(axis.start + axis.delta * time);
    }
}

/// Where an axis of a "To" action starts and how far its goal lies from there.
struct AxisGoal {
    float (TargetObject::*read)() const;
    float* start;
    float* delta;
    float goal;
};

/// The start of those "To" actions: each axis notes where the node has it, passed through `reduce` when
/// one is given, and its distance to the goal.
inline void StartAxes(const CCNode& node, std::initializer_list<AxisGoal> axes,
                      float (*reduce)(float) = nullptr) {
    for (const AxisGoal& axis : axes) {
        const float now = (node.*axis.read)();
        *axis.start = reduce ? reduce(now) : now;
        *axis.delta = axis.goal - *axis.start;
    }
}

} // namespace ZqAction::Detail
