/*
 * Runs named clip states on scene objects. The active players sit in one list, and a single
 * listener on the animation phase steps them by the frame's delta time. `Step` moves a playing
 * state's time, poses the object through a cached binding, ends the state if its wrap mode says
 * so, and then fires the events that were passed. Clips come in through `AddClip`, or through
 * `OnFieldsLoaded`, which rebuilds the states from the loaded fields.
 */
#include "animation/animation.h"

#include "animation/player_list.h"
#include "runtime/console.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"
#include "scene/time.h"

namespace Engine {
namespace {

PlayerList<Animation>& Players() {
    static PlayerList<Animation> players;
    return players;
}

} // namespace

AnimationState::AnimationState(std::string name, Ref<AnimationClip> clip, WrapMode wrap)
    : _name(std::move(name)), _clip(std::move(clip)), _wrap(wrap) {}

void AnimationState::SetTime(float seconds) {
    _time = seconds;
    // The next step then also fires an event lying exactly at `seconds`, which the half-open range
    // of `FireEvents` would otherwise leave out.
    _isAtStart = true;
}

float AnimationState::NormalizedTime() const {
    const float length = Length();
    return length > 0 ? _time / length : 0;
}

void Animation::SetClip(Ref<AnimationClip> clip) {
    // A state already under the clip's own name is kept, so setting the default clip does not
    // reset its time or speed.
    if (clip && !GetState(clip->Name())) {
        AddClip(clip);
    }
    _clip = std::move(clip);
}

void Animation::AddClip(Ref<AnimationClip> clip, std::string name) {
    if (!clip) {
        throw ArgumentError("A clip is needed.");
    }
    if (name.empty()) {
        name = clip->Name();
    }
    // Must come before the push, which moves `name` away; without it, two states could share a
    // name and `Find` would reach just the first.
    RemoveClip(name);
    _states.push_back(New<AnimationState>(std::move(name), std::move(clip), _wrap));
}

void Animation::RemoveClip(std::string_view name) {
    DropStates(name);
}

void Animation::DropStates(std::string_view name) {
    std::erase_if(_states, [&](const Ref<AnimationState>& state) {
        if (state->_name != name) {
            return false;
        }
        state->Untrack();
        return true;
    });
}

void Animation::DropAllStates() {
    for (const Ref<AnimationState>& state : _states) {
        state->Untrack();
    }
    _states.clear();
}

void Animation::ReleaseHeld() {
    DropAllStates();
    Behaviour::ReleaseHeld();
}

AnimationState* Animation::Find(std::string_view name) const {
    for (const Ref<AnimationState>& state : _states) {
        if (state->_name == name) {
            return state.Get();
        }
    }
    return nullptr;
}

Ref<AnimationClip> Animation::GetClip(std::string_view name) const {
    const AnimationState* state = Find(name);
    return state ? state->_clip : nullptr;
}

Ref<AnimationState> Animation::GetState(std::string_view name) const {
    return Find(name);
}

bool Animation::Play() {
    if (!_clip) {
        Console::LogWarning("There is no default clip to play on " + ToString());
        return false;
    }
    return Play(_clip->Name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* chosen = Find(name);
    if (!chosen) {
        Console::LogWarning("The clip " + std::string(name) + " cannot be played on " + ToString() +
                            " because it has none of that name.");
        return false;
    }
    Stop();
    chosen->SetTime(0);
    chosen->_isPlaying = true;
    return true;
}

void Animation::Stop() {
    for (const Ref<AnimationState>& state : _states) {
        state->_isPlaying = false;
        state->SetTime(0);
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = Find(name)) {
        state->_isPlaying = false;
        state->SetTime(0);
    }
}

bool Animation::IsPlaying() const {
    return std::ranges::any_of(_states, [](const Ref<AnimationState>& state) { return state->_isPlaying; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = Find(name);
    return state && state->_isPlaying;
}

void Animation::Rewind() {
    for (const Ref<AnimationState>& state : _states) {
        state->SetTime(0);
    }
}

void Animation::Sample() {
    for (const Ref<AnimationState>& state : _states) {
        if (state->_isPlaying) {
            Pose(*state);
        }
    }
}

void Animation::OnFieldsLoaded() {
    DropAllStates();
    for (const Ref<AnimationClip>& clip : _clips) {
        if (clip) {
            AddClip(clip);
        }
    }
    // Adds a state for the default clip too when `_clips` has none of its name.
    SetClip(_clip);
}

void Animation::OnActivate() {
    // The static initializer runs once per process, so many players still share one listener.
    [[maybe_unused]] static const bool listening = [] {
        FrameLoop::On(FramePhase::Animation).Add(&Animation::Advance);
        return true;
    }();
    Players().Add(*this);
    if (_playAutomatically && _clip) {
        Play();
    }
}

void Animation::OnDeactivate() {
    Players().Remove(*this);
    Stop();
}

void Animation::Advance() {
    const float deltaTime = Time::DeltaTime();
    Players().ForEach([deltaTime](Animation& animation) { Guarded([&] { animation.Step(deltaTime); }); });
}

void Animation::Step(float deltaTime) {
    // A state that an event stops or replaces is left where the event left it.
    const std::vector<Ref<AnimationState>> states = _states;
    for (const Ref<AnimationState>& state : states) {
        if (!state->_isPlaying) {
            continue;
        }
        const float from = state->_time;
        const bool fromIncluded = std::exchange(state->_isAtStart, false);
        state->_time += deltaTime * state->_speed;
        // Posing before the end check leaves the object in the clip's last pose, even though the
        // state's time goes back to 0.
        Pose(*state);
        // `Default` is resolved in two stages: the state defers to its clip, and a clip that is
        // also `Default` ends as `Once` does.
        const WrapMode mode = state->_wrap == WrapMode::Default ? state->_clip->Wrap() : state->_wrap;
        const bool ends =
            (mode == WrapMode::Once || mode == WrapMode::Default) && state->_time >= state->Length();
        const float to = state->_time;
        // The reset comes before the events, so a handler that plays this state again is not
        // undone. `to` keeps the time before the reset: with a length of 1, `from` at 0.9 and a
        // step of 0.25, it is 1.15, and an event at 1 still fires.
        if (ends) {
            state->_isPlaying = false;
            state->SetTime(0);
        }
        state->_clip->FireEvents(sceneObject(), from, to, mode, fromIncluded);
    }
}

void Animation::Pose(AnimationState& state) {
    if (!state._binding || !state._binding->IsWhole()) {
        state._binding.emplace(*state._clip, sceneObject());
    }
    state._binding->Apply(state._clip->LocalTime(state._time, state._wrap));
}

} // namespace Engine
