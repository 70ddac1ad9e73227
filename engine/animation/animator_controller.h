#pragma once

#include "animation/state_machine_behaviour.h"
#include "bundle/asset.h"

namespace Engine {

enum class ZQ_ENUM AnimatorControllerParameterType { Float, Int, Bool, Trigger };

/// A named value of an animator that its transitions test. A trigger is a flag that a transition clears.
class ZQ_DATA AnimatorControllerParameter : public Object {
public:
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ZQ_ENUM AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// `If` and `IfNot` test a flag; the others compare a number with the threshold.
class ZQ_DATA AnimatorCondition : public Object {
public:
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

/// A way to another state, taken at once when all its conditions hold and, with an exit time, when the
/// state has played that far.
class ZQ_DATA AnimatorTransition : public Object {
public:
    std::string to;
    std::vector<Ref<AnimatorCondition>> conditions;
    bool hasExitTime = false;
    /// In times through the clip. Below 1 on a looping clip, it is reached in every loop.
    float exitTime = 1;
};

class ZQ_DATA AnimatorState : public Object {
public:
    std::string name;
    std::string tag;
    /// None for a state that only waits.
    Ref<AnimationClip> motion;
    float speed = 1;
    std::vector<Ref<AnimatorTransition>> transitions;
    std::vector<Ref<StateMachineBehaviour>> behaviours;
};

/// States and their transitions. Layers play at once, a later one over an earlier.
class ZQ_DATA AnimatorControllerLayer : public Object {
public:
    std::string name = "Base Layer";
    /// The first state when empty.
    std::string defaultState;
    std::vector<Ref<AnimatorState>> states;
    /// Tested in every state, before the state's own.
    std::vector<Ref<AnimatorTransition>> anyStateTransitions;
};

class AnimatorController;

/// What an animator plays: a controller, or one with some of its clips replaced.
class ZQ_CLASS RuntimeAnimatorController : public Asset {
public:
    /// Every clip that its states play.
    ZQ_PROPERTY virtual std::vector<Ref<AnimationClip>> AnimationClips() const = 0;

    /// The controller whose states play, and the clip that plays for one of them.
    ZQ_NATIVE virtual Ref<AnimatorController> Source() const = 0;
    ZQ_NATIVE virtual Ref<AnimationClip> ClipFor(const Ref<AnimationClip>& original) const {
        return original;
    }
};

/// Its files are ".controller".
class ZQ_CLASS AnimatorController final : public RuntimeAnimatorController {
public:
    ZQ_PROPERTY const std::vector<Ref<AnimatorControllerParameter>>& Parameters() const {
        return _parameters;
    }
    ZQ_PROPERTY const std::vector<Ref<AnimatorControllerLayer>>& Layers() const { return _layers; }

    std::vector<Ref<AnimationClip>> AnimationClips() const override;
    ZQ_NATIVE Ref<AnimatorController> Source() const override {
        return const_cast<AnimatorController*>(this);
    }

private:
    ZQ_FIELD std::vector<Ref<AnimatorControllerParameter>> _parameters;
    ZQ_FIELD std::vector<Ref<AnimatorControllerLayer>> _layers;
};

/// Another controller with some clips replaced, by the original clip's name. Its files are
/// ".overrideController".
class ZQ_CLASS AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    ZQ_PROPERTY const Ref<RuntimeAnimatorController>& RuntimeController() const { return _controller; }
    ZQ_PROPERTY void SetRuntimeController(Ref<RuntimeAnimatorController> controller);

    /// The replacement of the clip of that name, or none.
    Ref<AnimationClip> GetOverride(std::string_view originalName) const;
    /// None puts the original back.
    void SetOverride(const std::string& originalName, Ref<AnimationClip> clip);

    std::vector<Ref<AnimationClip>> AnimationClips() const override;
    ZQ_NATIVE Ref<AnimatorController> Source() const override;
    ZQ_NATIVE Ref<AnimationClip> ClipFor(const Ref<AnimationClip>& original) const override;

private:
    ZQ_FIELD Ref<RuntimeAnimatorController> _controller;
    ZQ_FIELD OrderedMap<std::string, Ref<AnimationClip>> _overrides;
};

} // namespace Engine
