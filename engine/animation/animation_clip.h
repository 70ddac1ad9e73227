#pragma once

#include "animation/animation_event.h"
#include "bundle/asset.h"
#include "math/animation_curve.h"

namespace Engine {

/// What a player does when it reaches the end of a clip.
enum class ZQ_ENUM WrapMode {
    /// The clip's own mode, for a player; `Once`, for a clip.
    Default,
    /// Stops at the end.
    Once,
    Loop,
    /// Back and forth.
    PingPong,
    /// Holds the last pose and goes on playing.
    ClampForever,
};

/// One animated value: a registered property or field of a component, or one number of it
/// ("LocalPosition.x", "Color.a"), on the object at `path` below the animated one.
class ZQ_DATA CurveBinding : public Object {
public:
    /// Empty for the animated object itself.
    std::string path;
    /// The component's class, by its short or full name.
    std::string type;
    std::string property;
    AnimationCurve curve;
};

/// Curves over time that drive registered properties, and events at given times. Its files are ".anim".
class ZQ_CLASS AnimationClip final : public Asset {
public:
    /// The time of its last key or event.
    ZQ_PROPERTY float Length() const;
    ZQ_PROPERTY float FrameRate() const { return _frameRate; }
    ZQ_PROPERTY void SetFrameRate(float rate) { _frameRate = rate; }
    ZQ_PROPERTY WrapMode Wrap() const { return _wrap; }
    ZQ_PROPERTY void SetWrap(WrapMode mode) { _wrap = mode; }
    ZQ_PROPERTY bool Empty() const { return _curves.empty(); }
    ZQ_PROPERTY const std::vector<Ref<AnimationEvent>>& Events() const { return _events; }
    /// Sorted by time.
    ZQ_PROPERTY void SetEvents(std::vector<Ref<AnimationEvent>> events);

    /// Replaces the curve of that value; an empty curve removes it.
    void SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve);
    void ClearCurves() { _curves.clear(); }
    void AddEvent(Ref<AnimationEvent> event);

    /// Poses the tree below `root` as the clip has it at `time`, and raises no event.
    void SampleAnimation(SceneObject& root, float time) const;

    ZQ_NATIVE const std::vector<Ref<CurveBinding>>& Curves() const { return _curves; }

    /// Where in the clip a player that has run `time` seconds stands.
    ZQ_NATIVE float LocalTime(float time, WrapMode mode) const;

    /// Fires on `target` the events that a player passes in going from `from` to `to` seconds of running
    /// time: those after `from`, or at it too when `fromIncluded`, up to `to`.
    ZQ_NATIVE void FireEvents(SceneObject& target, float from, float to, WrapMode mode,
                              bool fromIncluded) const;

protected:
    void OnFieldsLoaded() override;

private:
    ZQ_FIELD std::vector<Ref<CurveBinding>> _curves;
    ZQ_FIELD std::vector<Ref<AnimationEvent>> _events;
    ZQ_FIELD WrapMode _wrap = WrapMode::Once;
    ZQ_FIELD float _frameRate = 60;
};

} // namespace Engine
