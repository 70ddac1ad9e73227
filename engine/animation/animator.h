#pragma once

#include "animation/animator_controller.h"
#include "animation/clip_binding.h"
#include "scene/behaviour.h"

namespace Engine {

/// Plays a controller's states on its object in the animation phase of each frame. Each layer is in one
/// state at a time, plays its clip, and moves on along the first transition whose conditions hold; the move
/// is a cut, with no blend. Then the states' behaviours hear the move and the pose passes. `Play` and a
/// changed controller take effect at the next step.
class ZQ_CLASS Animator final : public Behaviour {
public:
    /// The hash by which states, tags and parameters can also be named.
    static int StringToHash(std::string_view name);

    /// Setting one starts every layer over in its default state.
    ZQ_PROPERTY const Ref<RuntimeAnimatorController>& Controller() const { return _controller; }
    ZQ_PROPERTY void SetController(Ref<RuntimeAnimatorController> controller);
    ZQ_PROPERTY float Speed() const { return _speed; }
    ZQ_PROPERTY void SetSpeed(float speed) { _speed = speed; }
    ZQ_PROPERTY int LayerCount() const;
    ZQ_PROPERTY int ParameterCount() const { return CountOf(_parameters); }

    std::string GetLayerName(int layerIndex) const;
    /// -1 when there is none of that name.
    int GetLayerIndex(std::string_view layerName) const;

    /// An unknown parameter, or one of another type, logs a warning and reads as 0 or false.
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    /// Stays set until a transition uses it.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    /// By the state's name or its full path, in the given layer or, with -1, in the first that has it. A
    /// normalized time of 1 is the end of the clip.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0);
    /// Cuts to the state as `Play` does.
    void CrossFade(std::string_view stateName, float duration, int layer = -1, float normalizedTime = 0);
    bool HasState(int layer, int stateHash) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

    /// Steps it by `deltaTime` scaled seconds now, as the frame does.
    void Update(float deltaTime);
    /// Puts every layer back in its default state and every parameter to its default; asked during a step,
    /// once the step is over.
    void Rebind();

protected:
    void OnFieldsLoaded() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    struct Parameter {
        std::string name;
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float number = 0;
        bool flag = false;
    };

    struct LayerState {
        int state = -1;
        /// Seconds of the clip played in this state.
        float time = 0;
        bool isFresh = true;
        std::optional<int> pendingState;
        float pendingTime = 0;
        ClipBinding binding;
        Ref<AnimationClip> clip;
    };

    static void Advance();

    void Build();
    const Parameter* FindParameter(int hash, AnimatorControllerParameterType type) const;
    Parameter* FindParameter(int hash, AnimatorControllerParameterType type);
    void SetNumber(int hash, AnimatorControllerParameterType type, float value);
    float GetNumber(int hash, AnimatorControllerParameterType type) const;

    /// Steps every layer, then runs the move and pose passes.
    void Pass(float deltaTime);
    void StepLayer(int index, float deltaTime);
    void Enter(int layerIndex, int stateIndex, float normalizedTime);
    void Leave(int layerIndex);
    const AnimatorTransition* ChooseTransition(int layerIndex, float before, float after) const;
    bool Holds(const AnimatorCondition& condition) const;
    int FindState(const AnimatorControllerLayer& layer, int hash) const;
    float ClipLength(const LayerState& layerState) const;
    bool Loops(const LayerState& layerState) const;
    template <class Hook>
    void Tell(int layerIndex, Hook hook);

    ZQ_FIELD Ref<RuntimeAnimatorController> _controller;
    ZQ_FIELD float _speed = 1;
    /// This animator's own copy of the states, so that their behaviours are its own.
    Ref<AnimatorController> _states;
    std::vector<Parameter> _parameters;
    std::vector<LayerState> _layers;
    bool _isUpdating = false;
    bool _needsBuild = false;
};

} // namespace Engine
