#pragma once

#include "animation/animation_clip.h"
#include "animation/clip_binding.h"
#include "runtime/tracked_reference.h"
#include "scene/behaviour.h"

namespace Engine {

class Animation;

/// One clip of a clip player, with where it stands. It is no longer tracked once the player drops the clip or
/// is destroyed.
class ZQ_CLASS AnimationState final : public TrackedReference {
public:
    ZQ_PROPERTY const std::string& Name() const { return _name; }
    ZQ_PROPERTY const Ref<AnimationClip>& Clip() const { return _clip; }
    /// Seconds of playing, which go past the length when it loops.
    ZQ_PROPERTY float Time() const { return _time; }
    ZQ_PROPERTY void SetTime(float seconds);
    /// 1 at each end of the clip.
    ZQ_PROPERTY float NormalizedTime() const;
    ZQ_PROPERTY void SetNormalizedTime(float time) { SetTime(time * Length()); }
    ZQ_PROPERTY float Length() const { return _clip->Length(); }
    ZQ_PROPERTY float Speed() const { return _speed; }
    ZQ_PROPERTY void SetSpeed(float speed) { _speed = speed; }
    ZQ_PROPERTY WrapMode Wrap() const { return _wrap; }
    ZQ_PROPERTY void SetWrap(WrapMode mode) { _wrap = mode; }
    /// True while it plays.
    ZQ_PROPERTY bool Enabled() const { return _isPlaying; }
    ZQ_PROPERTY void SetEnabled(bool enabled) { _isPlaying = enabled; }

    ZQ_NATIVE AnimationState(std::string name, Ref<AnimationClip> clip, WrapMode wrap);

private:
    friend class Animation;

    std::string _name;
    Ref<AnimationClip> _clip;
    std::optional<ClipBinding> _binding;
    float _time = 0;
    float _speed = 1;
    WrapMode _wrap;
    bool _isPlaying = false;
    bool _isAtStart = true;
};

/// Plays clips on its object one at a time, by name, in the animation phase of each frame.
class ZQ_CLASS Animation final : public Behaviour {
public:
    /// The clip that `Play()` plays.
    ZQ_PROPERTY const Ref<AnimationClip>& Clip() const { return _clip; }
    ZQ_PROPERTY void SetClip(Ref<AnimationClip> clip);
    /// Plays the default clip when it becomes active and enabled.
    ZQ_PROPERTY bool PlayAutomatically() const { return _playAutomatically; }
    ZQ_PROPERTY void SetPlayAutomatically(bool play) { _playAutomatically = play; }
    /// For the clips added from now on; `Default` leaves each its own.
    ZQ_PROPERTY WrapMode Wrap() const { return _wrap; }
    ZQ_PROPERTY void SetWrap(WrapMode mode) { _wrap = mode; }

    /// Under its own name when `name` is empty; it replaces a clip of that name.
    void AddClip(Ref<AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return CountOf(_states); }
    Ref<AnimationClip> GetClip(std::string_view name) const;
    Ref<AnimationState> GetState(std::string_view name) const;

    /// Starts a clip from its beginning and stops the others. False when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    void Rewind();
    /// Poses the object as the playing clips stand, at once.
    void Sample();

protected:
    void OnFieldsLoaded() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void ReleaseHeld() override;

private:
    static void Advance();

    void Step(float deltaTime);
    void Pose(AnimationState& state);
    AnimationState* Find(std::string_view name) const;
    void DropStates(std::string_view name);
    void DropAllStates();

    ZQ_FIELD Ref<AnimationClip> _clip;
    ZQ_FIELD std::vector<Ref<AnimationClip>> _clips;
    ZQ_FIELD bool _playAutomatically = true;
    ZQ_FIELD WrapMode _wrap = WrapMode::Default;
    std::vector<Ref<AnimationState>> _states;
};

} // namespace Engine
