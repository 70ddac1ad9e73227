/*
 * Runs an animator controller's state machine, layer by layer, on a scene object. `Build` clones
 * the controller's source and fills `_parameters` and `_layers` from it; one index serves both
 * `_layers` and the clone's `Layers()`, so the two must change together. In the animation phase
 * `Advance` calls `Update` on the active animators, and `StepLayer` enters a state, moves its
 * time, poses the object, fires clip events and takes at most one transition. Parameter setters
 * and `Play` leave values for the step to read. `_isUpdating` holds back a rebuild until the step
 * is over.
 */
#include "animation/animator.h"

#include "animation/player_list.h"
#include "runtime/bytes.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/lifetime.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"
#include "scene/time.h"

#include <cmath>

namespace Engine {
namespace {

using ParameterType = AnimatorControllerParameterType;

PlayerList<Animator>& Players() {
    static PlayerList<Animator> players;
    return players;
}

/// Whether a layer that went from `before` to `after` times through its clip has reached the exit time.
bool HasReached(const AnimatorTransition& transition, float before, float after, bool loops) {
    if (!transition.hasExitTime) {
        return true;
    }
    // An exit time below 1 counts within the current cycle of a looping clip. With 0.75, a layer
    // at 1.8 has reached it by its fraction of 0.8. A step from 1.7 to 2.1 has too: the fraction
    // is just 0.1, but the whole part went up, so the end of a cycle was crossed. An exit time of
    // 1 or more is compared with the total: 2.5 waits for two and a half runs.
    if (loops && transition.exitTime < 1) {
        return after - std::floor(after) >= transition.exitTime || std::floor(after) > std::floor(before);
    }
    return after >= transition.exitTime;
}

} // namespace

int Animator::StringToHash(std::string_view name) {
    // Lookups compare these checksums and not the text, so an id computed once stays valid for the
    // same spelling, case included.
    return static_cast<int>(Crc32(AsBytes(name)));
}

void Animator::SetController(Ref<RuntimeAnimatorController> controller) {
    _controller = std::move(controller);
    Rebind();
}

void Animator::Build() {
    _states = nullptr;
    _parameters.clear();
    _layers.clear();
    const Ref<AnimatorController> source = _controller ? _controller->Source() : nullptr;
    // Without a source `_layers` stays empty, so the loops bounded by `LayerCount()` do not reach
    // the null `_states`.
    if (!source) {
        return;
    }
    _states = Clone(*source);
    for (const Ref<AnimatorControllerParameter>& parameter : _states->Parameters()) {
        if (!parameter) {
            continue;
        }
        const float number = parameter->type == ParameterType::Int ? static_cast<float>(parameter->defaultInt)
                                                                   : parameter->defaultFloat;
        _parameters.push_back({parameter->name, StringToHash(parameter->name), parameter->type, number,
                               parameter->defaultBool});
    }
    _layers.resize(_states->Layers().size());
}

void Animator::Rebind() {
    // A behaviour or an event may ask for it in the middle of a step, which still walks the layers.
    if (_isUpdating) {
        _needsBuild = true;
        return;
    }
    Build();
}

int Animator::LayerCount() const {
    return CountOf(_layers);
}

std::string Animator::GetLayerName(int layerIndex) const {
    CheckIndex(layerIndex, _layers.size());
    return _states->Layers()[static_cast<std::size_t>(layerIndex)]->name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int index = 0; index < LayerCount(); ++index) {
        if (GetLayerName(index) == layerName) {
            return index;
        }
    }
    return -1;
}

const Animator::Parameter* Animator::FindParameter(int hash, ParameterType type) const {
    for (const Parameter& parameter : _parameters) {
        if (parameter.hash == hash) {
            // A match of the wrong type ends the search: the warning is logged, getters return 0
            // or false, and setters change nothing.
            if (parameter.type == type) {
                return &parameter;
            }
            break;
        }
    }
    Console::LogWarning(Format("{0} has no parameter of that name and type ({1}).", ToString(), hash));
    return nullptr;
}

Animator::Parameter* Animator::FindParameter(int hash, ParameterType type) {
    return const_cast<Parameter*>(std::as_const(*this).FindParameter(hash, type));
}

float Animator::GetNumber(int hash, ParameterType type) const {
    const Parameter* parameter = FindParameter(hash, type);
    return parameter ? parameter->number : 0;
}

void Animator::SetNumber(int hash, ParameterType type, float value) {
    if (Parameter* parameter = FindParameter(hash, type)) {
        parameter->number = type == ParameterType::Int ? std::trunc(value) : value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    return GetFloat(StringToHash(name));
}
float Animator::GetFloat(int id) const {
    return GetNumber(id, ParameterType::Float);
}
void Animator::SetFloat(std::string_view name, float value) {
    SetFloat(StringToHash(name), value);
}
void Animator::SetFloat(int id, float value) {
    SetNumber(id, ParameterType::Float, value);
}
int Animator::GetInteger(std::string_view name) const {
    return GetInteger(StringToHash(name));
}
int Animator::GetInteger(int id) const {
    return static_cast<int>(GetNumber(id, ParameterType::Int));
}
void Animator::SetInteger(std::string_view name, int value) {
    SetInteger(StringToHash(name), value);
}
void Animator::SetInteger(int id, int value) {
    SetNumber(id, ParameterType::Int, static_cast<float>(value));
}
bool Animator::GetBool(std::string_view name) const {
    return GetBool(StringToHash(name));
}
bool Animator::GetBool(int id) const {
    const Parameter* parameter = FindParameter(id, ParameterType::Bool);
    return parameter && parameter->flag;
}
void Animator::SetBool(std::string_view name, bool value) {
    SetBool(StringToHash(name), value);
}
void Animator::SetBool(int id, bool value) {
    if (Parameter* parameter = FindParameter(id, ParameterType::Bool)) {
        parameter->flag = value;
    }
}
void Animator::SetTrigger(std::string_view name) {
    SetTrigger(StringToHash(name));
}
void Animator::SetTrigger(int id) {
    if (Parameter* parameter = FindParameter(id, ParameterType::Trigger)) {
        // Stays raised until a transition that names the trigger is taken, `ResetTrigger` is
        // called or the parameters are rebuilt.
        parameter->flag = true;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    ResetTrigger(StringToHash(name));
}
void Animator::ResetTrigger(int id) {
    if (Parameter* parameter = FindParameter(id, ParameterType::Trigger)) {
        parameter->flag = false;
    }
}

int Animator::FindState(const AnimatorControllerLayer& layer, int hash) const {
    for (int index = 0; index < CountOf(layer.states); ++index) {
        const std::string& name = layer.states[static_cast<std::size_t>(index)]->name;
        // Either the bare name or the name with its layer in front matches, so in a layer `Base`
        // both `Run` and `Base.Run` find the state.
        if (StringToHash(name) == hash || StringToHash(layer.name + "." + name) == hash) {
            return index;
        }
    }
    return -1;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    for (int index = 0; index < LayerCount(); ++index) {
        if (layer >= 0 && index != layer) {
            continue;
        }
        const int state = FindState(*_states->Layers()[static_cast<std::size_t>(index)], stateNameHash);
        if (state >= 0) {
            // Just records the request for the first layer that has the state, or for the given
            // one. `StepLayer` carries it out on its next run, and another `Play` on the same
            // layer before that replaces it.
            _layers[static_cast<std::size_t>(index)].pendingState = state;
            _layers[static_cast<std::size_t>(index)].pendingTime = normalizedTime;
            return;
        }
    }
    Console::LogWarning(Format("{0} has no state {1} to play.", ToString(), stateNameHash));
}

void Animator::CrossFade(std::string_view stateName, float, int layer, float normalizedTime) {
    Play(stateName, layer, normalizedTime);
}

bool Animator::HasState(int layer, int stateHash) const {
    CheckIndex(layer, _layers.size());
    return FindState(*_states->Layers()[static_cast<std::size_t>(layer)], stateHash) >= 0;
}

float Animator::ClipLength(const LayerState& layerState) const {
    const float length = layerState.clip ? layerState.clip->Length() : 0;
    // The 1 keeps this usable as a divisor; for a state without a clip, normalized time is then
    // the running time in seconds.
    return length > 0 ? length : 1;
}

bool Animator::Loops(const LayerState& layerState) const {
    const WrapMode mode = layerState.clip ? layerState.clip->Wrap() : WrapMode::Once;
    return mode == WrapMode::Loop || mode == WrapMode::PingPong;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    CheckIndex(layer, _layers.size());
    const AnimatorControllerLayer& states = *_states->Layers()[static_cast<std::size_t>(layer)];
    const LayerState& run = _layers[static_cast<std::size_t>(layer)];
    if (states.states.empty()) {
        return {};
    }
    // Before a layer has entered a state, the default one is reported, or the first when the
    // default's name matches none, with a normalized time of 0.
    const int index =
        run.state >= 0 ? run.state : std::max(FindState(states, StringToHash(states.defaultState)), 0);
    const AnimatorState& state = *states.states[static_cast<std::size_t>(index)];
    return {
        .fullPathHash = StringToHash(states.name + "." + state.name),
        .shortNameHash = StringToHash(state.name),
        .tagHash = StringToHash(state.tag),
        .normalizedTime = run.state >= 0 ? run.time / ClipLength(run) : 0,
        .length = run.clip ? run.clip->Length() : 0,
        .speed = state.speed,
        .loop = Loops(run),
    };
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    CheckIndex(layer, _layers.size());
    const LayerState& run = _layers[static_cast<std::size_t>(layer)];
    return run.clip ? std::vector{AnimatorClipInfo{run.clip, 1}} : std::vector<AnimatorClipInfo>();
}

void Animator::OnFieldsLoaded() {
    Build();
}

void Animator::OnActivate() {
    [[maybe_unused]] static const bool listening = [] {
        FrameLoop::On(FramePhase::Animation).Add(&Animator::Advance);
        return true;
    }();
    Players().Add(*this);
}

void Animator::OnDeactivate() {
    Players().Remove(*this);
}

void Animator::Advance() {
    const float deltaTime = Time::DeltaTime();
    Players().ForEach([deltaTime](Animator& animator) { Guarded([&] { animator.Update(deltaTime); }); });
}

void Animator::Update(float deltaTime) {
    if (_isUpdating) {
        throw InvalidOperationError("An animator cannot be stepped from inside its own step.");
    }
    {
        // The block ends the guard before the rebuild below. If `Pass` throws, `_needsBuild` stays
        // set and the rebuild waits for a later update.
        const ScopedValue updating(_isUpdating, true);
        Pass(deltaTime);
    }
    if (std::exchange(_needsBuild, false)) {
        Build();
    }
}

void Animator::Pass(float deltaTime) {
    // Keeps the copy of the states alive through what the behaviours do.
    const Ref<AnimatorController> states = _states;
    for (int index = 0; index < LayerCount(); ++index) {
        StepLayer(index, deltaTime * _speed);
    }
    // A separate walk, so that these hooks run after the last layer has been stepped and posed. A
    // layer that has entered no state is skipped, since `Tell` needs one.
    for (int index = 0; index < LayerCount(); ++index) {
        if (_layers[static_cast<std::size_t>(index)].state >= 0) {
            Tell(index, &StateMachineBehaviour::OnStateMove);
        }
    }
    for (int index = 0; index < LayerCount(); ++index) {
        if (_layers[static_cast<std::size_t>(index)].state >= 0) {
            Tell(index, &StateMachineBehaviour::OnStateIK);
        }
    }
}

// Calls one hook, given as a member pointer, on the behaviours of the layer's current state. The
// layer must have entered a state, since `run.state` indexes the list. `info` is taken once, so
// the behaviours of one round get the same snapshot, and the list is copied in case a behaviour
// changes it.
template <class Hook>
void Animator::Tell(int layerIndex, Hook hook) {
    const LayerState& run = _layers[static_cast<std::size_t>(layerIndex)];
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layerIndex);
    const Ref<AnimatorState> state =
        _states->Layers()[static_cast<std::size_t>(layerIndex)]->states[static_cast<std::size_t>(run.state)];
    for (const Ref<StateMachineBehaviour>& behaviour : std::vector(state->behaviours)) {
        if (behaviour) {
            Guarded([&] { ((*behaviour).*hook)(*this, info, layerIndex); });
        }
    }
}

void Animator::Enter(int layerIndex, int stateIndex, float normalizedTime) {
    LayerState& run = _layers[static_cast<std::size_t>(layerIndex)];
    const AnimatorState& state = *_states->Layers()[static_cast<std::size_t>(layerIndex)]
                                      ->states[static_cast<std::size_t>(stateIndex)];
    run.state = stateIndex;
    run.clip = _controller->ClipFor(state.motion);
    run.binding = run.clip ? ClipBinding(*run.clip, sceneObject()) : ClipBinding();
    // `ClipLength` reads `run.clip`, so the clip has to be set first. For a clip of 4 seconds, a
    // normalized time of 0.5 starts at 2 seconds.
    run.time = normalizedTime * ClipLength(run);
    // Makes the next step include events at exactly the starting time.
    run.isFresh = true;
    // Posing here shows the new state in the same frame even when a transition enters it at the
    // end of a step.
    if (run.clip) {
        run.binding.Apply(
            run.clip->LocalTime(run.time, Loops(run) ? WrapMode::Loop : WrapMode::ClampForever));
    }
    Tell(layerIndex, &StateMachineBehaviour::OnStateEnter);
}

void Animator::Leave(int layerIndex) {
    // Has to run before `Enter` overwrites `run.state`, from which `Tell` finds the state being
    // left.
    if (_layers[static_cast<std::size_t>(layerIndex)].state >= 0) {
        Tell(layerIndex, &StateMachineBehaviour::OnStateExit);
    }
}

void Animator::StepLayer(int index, float deltaTime) {
    LayerState& run = _layers[static_cast<std::size_t>(index)];
    const AnimatorControllerLayer& layer = *_states->Layers()[static_cast<std::size_t>(index)];
    if (layer.states.empty()) {
        return;
    }
    // The request is cleared before the hooks run, so a `Play` made in `OnStateEnter` is kept for
    // the next step.
    if (const std::optional<int> pending = std::exchange(run.pendingState, std::nullopt)) {
        Leave(index);
        Enter(index, *pending, run.pendingTime);
    } else if (run.state < 0) {
        // A default name that matches no state gives -1, which `max` turns into the first state.
        Enter(index, std::max(FindState(layer, StringToHash(layer.defaultState)), 0), 0);
    }

    const AnimatorState& state = *layer.states[static_cast<std::size_t>(run.state)];
    const float length = ClipLength(run);
    const float from = run.time;
    const bool fromIncluded = std::exchange(run.isFresh, false);
    run.time += deltaTime * state.speed;
    if (run.clip) {
        // Clips that do not loop play as `ClampForever`: the last pose is held while the time goes
        // on. With a length of 2, a running time of 5 still poses at 2 but counts as 2.5 runs, so
        // exit times past 1 can be reached.
        const WrapMode mode = Loops(run) ? run.clip->Wrap() : WrapMode::ClampForever;
        if (!run.binding.IsWhole()) {
            run.binding = ClipBinding(*run.clip, sceneObject());
        }
        run.binding.Apply(run.clip->LocalTime(run.time, mode));
        run.clip->FireEvents(sceneObject(), from, run.time, mode, fromIncluded);
    }
    Tell(index, &StateMachineBehaviour::OnStateUpdate);

    // Chosen after the update hooks, so a parameter they set counts in this same step. Dividing by
    // `length` turns running time into runs of the clip, the unit of exit times.
    const AnimatorTransition* transition = ChooseTransition(index, from / length, run.time / length);
    if (!transition) {
        return;
    }
    // Triggers are spent by the transition that is taken, and before the hooks of `Leave` and
    // `Enter`, so a trigger raised there lasts beyond this step. Conditions are non-null here
    // because `ChooseTransition` refuses a transition with a null one.
    for (const Ref<AnimatorCondition>& condition : transition->conditions) {
        const int hash = StringToHash(condition->parameter);
        for (Parameter& parameter : _parameters) {
            if (parameter.hash == hash && parameter.type == ParameterType::Trigger) {
                parameter.flag = false;
            }
        }
    }
    // Cannot be -1, as `ChooseTransition` has already found this state.
    const int target = FindState(layer, StringToHash(transition->to));
    Leave(index);
    Enter(index, target, 0);
}

const AnimatorTransition* Animator::ChooseTransition(int layerIndex, float before, float after) const {
    const LayerState& run = _layers[static_cast<std::size_t>(layerIndex)];
    const AnimatorControllerLayer& layer = *_states->Layers()[static_cast<std::size_t>(layerIndex)];
    const AnimatorState& state = *layer.states[static_cast<std::size_t>(run.state)];
    // Transitions from any state come first, so they win over the state's own; within a list, the
    // earlier one wins.
    for (const auto* transitions : {&layer.anyStateTransitions, &state.transitions}) {
        for (const Ref<AnimatorTransition>& transition : *transitions) {
            // With neither a condition nor an exit time, a transition would be taken at once, so
            // it is ignored.
            if (!transition || (transition->conditions.empty() && !transition->hasExitTime)) {
                continue;
            }
            const int target = FindState(layer, StringToHash(transition->to));
            // An any-state transition into the current state is refused, or it could restart the
            // state on each step while its conditions hold. A state's own transition may lead back
            // to itself.
            const bool isElsewhere =
                target >= 0 && (target != run.state || transitions == &state.transitions);
            if (isElsewhere && HasReached(*transition, before, after, Loops(run)) &&
                std::ranges::all_of(transition->conditions, [&](const Ref<AnimatorCondition>& condition) {
                    return condition && Holds(*condition);
                })) {
                return transition.Get();
            }
        }
    }
    return nullptr;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const int hash = StringToHash(condition.parameter);
    const auto found = std::ranges::find(_parameters, hash, &Parameter::hash);
    // A condition on an unknown parameter fails, `IfNot` included.
    if (found == _parameters.end()) {
        return false;
    }
    switch (condition.mode) {
    case AnimatorConditionMode::If:
        return found->flag;
    case AnimatorConditionMode::IfNot:
        return !found->flag;
    case AnimatorConditionMode::Greater:
        return found->number > condition.threshold;
    case AnimatorConditionMode::Less:
        return found->number < condition.threshold;
    case AnimatorConditionMode::Equals:
        return found->number == condition.threshold;
    case AnimatorConditionMode::NotEqual:
        return found->number != condition.threshold;
    }
    return false;
}

} // namespace Engine
