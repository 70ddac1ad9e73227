/*
 * Holds the curves and events of a clip and maps a player's running time onto them. `LocalTime`
 * folds that time into the clip for posing, while `FireEvents` works on the unfolded range, so a
 * step that crosses the end of a cycle still raises what it passed. `Length` and `AddEvent` rely
 * on `_events` being sorted and free of nulls, which `SetEvents` establishes, also for loaded
 * fields.
 */
#include "animation/animation_clip.h"

#include "animation/clip_binding.h"
#include "animation/cycles.h"
#include "bundle/asset_format.h"

#include <cmath>

namespace Engine {
namespace {

const bool registered = AssetFormat::Register(AssetFormat::ForFields(".anim", TypeOf<AnimationClip>()));

bool ByTime(const Ref<AnimationEvent>& a, const Ref<AnimationEvent>& b) {
    return a->time < b->time;
}

} // namespace

float AnimationClip::Length() const {
    float length = 0;
    for (const Ref<CurveBinding>& binding : _curves) {
        length = std::max(length, binding->curve.EndTime());
    }
    return _events.empty() ? length : std::max(length, _events.back()->time);
}

void AnimationClip::SetEvents(std::vector<Ref<AnimationEvent>> events) {
    std::erase(events, nullptr);
    std::ranges::stable_sort(events, ByTime);
    _events = std::move(events);
}

void AnimationClip::AddEvent(Ref<AnimationEvent> event) {
    if (!event) {
        throw ArgumentError("An animation event is needed.");
    }
    // The upper bound puts the event after those with the same time, so ties keep the order in
    // which they were added.
    const auto place = std::ranges::upper_bound(_events, event, ByTime);
    _events.insert(place, std::move(event));
}

void AnimationClip::OnFieldsLoaded() {
    SetEvents(std::move(_events));
    std::erase(_curves, nullptr);
}

void AnimationClip::SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
    std::erase_if(_curves, [&](const Ref<CurveBinding>& binding) {
        return binding->path == path && binding->type == type && binding->property == property;
    });
    if (curve.Length() == 0) {
        return;
    }
    const auto binding = New<CurveBinding>();
    binding->path = std::move(path);
    binding->type = std::move(type);
    binding->property = std::move(property);
    binding->curve = std::move(curve);
    _curves.push_back(binding);
}

void AnimationClip::SampleAnimation(SceneObject& root, float time) const {
    ClipBinding(*this, root).Apply(time);
}

float AnimationClip::LocalTime(float time, WrapMode mode) const {
    const float length = Length();
    if (length <= 0) {
        return 0;
    }
    switch (mode == WrapMode::Default ? _wrap : mode) {
    case WrapMode::Loop:
        // With a length of 2, a time of 5 gives 1. `floor` rounds down, so -0.5 becomes 1.5 and
        // not a negative time.
        return time - std::floor(time / length) * length;
    case WrapMode::PingPong: {
        // One cycle runs there and back: with a length of 2, a time of 3 is one second into the
        // way back and gives 1.
        const float cycle = time - std::floor(time / (2 * length)) * 2 * length;
        return cycle <= length ? cycle : 2 * length - cycle;
    }
    default:
        return std::clamp(time, 0.0f, length);
    }
}

void AnimationClip::FireEvents(SceneObject& target, float from, float to, WrapMode mode,
                               bool fromIncluded) const {
    const float length = Length();
    if (_events.empty() || to < from) {
        return;
    }
    const auto passes = [&](float at) { return (at > from || (fromIncluded && at == from)) && at <= to; };
    mode = mode == WrapMode::Default ? _wrap : mode;
    const bool repeats = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
    if (!repeats) {
        // The copy keeps the walk valid when a handler adds or replaces events of this clip.
        for (const Ref<AnimationEvent>& event : std::vector(_events)) {
            if (passes(event->time)) {
                event->Fire(target);
            }
        }
        return;
    }
    const float cycle = mode == WrapMode::Loop ? length : 2 * length;
    const CycleSpan span = CyclesBetween(from, to, cycle);
    for (int index = 0; index < span.count; ++index) {
        const float start = span.Start(index, cycle);
        for (const Ref<AnimationEvent>& event : std::vector(_events)) {
            // Back-and-forth play passes an event twice per cycle: with a length of 2, one at 0.5
            // is due at 0.5 and at 3.5 of 4 seconds. At the turning point both times are the same,
            // 2, so it fires once.
            const bool once = mode == WrapMode::Loop || event->time == length;
            if (passes(start + event->time)) {
                event->Fire(target);
            }
            if (!once && passes(start + cycle - event->time)) {
                event->Fire(target);
            }
        }
    }
}

} // namespace Engine
