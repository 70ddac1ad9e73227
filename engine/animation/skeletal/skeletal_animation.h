#pragma once

#include "math/vector.h"
#include "runtime/containers.h"

#include <string>
#include <vector>

namespace Engine::Skeletal {

class Skeleton;

/// What a bone track moves: its turn in degrees (x), its offset (x, y) or its scale (x, y), each relative to
/// the bone's setup pose.
enum class ZQ_ENUM ZQ_NAME("Skeletal.TrackKind") TrackKind{Rotate, Translate, Scale};

/// A value of a bone track at a time. Values between two keys are linear.
struct ZQ_CLASS ZQ_NAME("Skeletal.TrackKey") TrackKey {
    float time = 0;
    float x = 0;
    float y = 0;
};

class ZQ_DATA ZQ_NAME("Skeletal.BoneTrack") BoneTrack : public Object {
public:
    std::string bone;
    TrackKind kind = TrackKind::Rotate;
    /// In order of time.
    std::vector<TrackKey> keys;

    /// Before the first key, the first; after the last, the last.
    Vector2 ValueAt(float time) const;
};

/// A named moment of an animation that its players raise.
class ZQ_DATA ZQ_NAME("Skeletal.EventKey") EventKey : public Object {
public:
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

/// Timed tracks that move bones, and timed events.
class ZQ_DATA ZQ_NAME("Skeletal.Animation") Animation : public Object {
public:
    std::string name;
    /// When 0, the time of its last key or event.
    float duration = 0;
    std::vector<Ref<BoneTrack>> tracks;
    std::vector<Ref<EventKey>> events;

    ZQ_PROPERTY float Duration() const;

    /// Moves the bones toward their pose at `time`, by `alpha` of the way: 1 replaces their pose.
    void Apply(Skeleton& skeleton, float time, float alpha = 1) const;

    /// The events after `from` (or at it too when `fromIncluded`) up to `to`, both in seconds of playing;
    /// a looping animation repeats its events every cycle.
    ZQ_NATIVE std::vector<Ref<EventKey>> EventsBetween(float from, float to, bool loop,
                                                       bool fromIncluded) const;
};

} // namespace Engine::Skeletal
