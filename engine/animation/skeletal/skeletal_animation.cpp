/*
 * Samples keyed bone tracks, blends them into a skeleton's pose and collects the events that a
 * stretch of playing passes. Applying changes only local pose fields, so world transforms have to
 * be updated afterwards. Sampling and the derived duration both rely on each track's keys being
 * sorted by time.
 */
#include "animation/skeletal/skeletal_animation.h"

#include "animation/cycles.h"
#include "animation/skeletal/bone.h"
#include "math/mathf.h"

#include <cmath>

namespace Engine::Skeletal {

Vector2 BoneTrack::ValueAt(float time) const {
    if (keys.empty()) {
        return {};
    }
    // Finds the first key strictly later than `time`, so a key exactly at `time` becomes `before`,
    // and the times divided by below always differ. With x = 10 at 1 s and x = 30 at 3 s, time 1.5
    // gives t = 0.25 and x = 15.
    const auto after = std::ranges::upper_bound(keys, time, {}, &TrackKey::time);
    if (after == keys.begin()) {
        return {keys.front().x, keys.front().y};
    }
    if (after == keys.end()) {
        return {keys.back().x, keys.back().y};
    }
    const TrackKey& before = *(after - 1);
    const float t = (time - before.time) / (after->time - before.time);
    return {Mathf::LerpUnclamped(before.x, after->x, t), Mathf::LerpUnclamped(before.y, after->y, t)};
}

float Animation::Duration() const {
    if (duration > 0) {
        return duration;
    }
    float end = 0;
    for (const Ref<BoneTrack>& track : tracks) {
        end = track && !track->keys.empty() ? std::max(end, track->keys.back().time) : end;
    }
    for (const Ref<EventKey>& event : events) {
        end = event ? std::max(end, event->time) : end;
    }
    return end;
}

// Blends from the pose the bones have now, which lets one animation be layered over another. With
// a bone at 10 degrees, a setup of 30 and a key of 20, the target is 50 and an alpha of 0.5 gives
// 30. Angles blend as plain numbers, without seeking the shorter way round.
void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    for (const Ref<BoneTrack>& track : tracks) {
        const Ref<Bone> bone = track ? skeleton.FindBone(track->bone) : nullptr;
        if (!bone) {
            continue;
        }
        const BoneData& setup = *bone->Data();
        const Vector2 value = track->ValueAt(time);
        switch (track->kind) {
        case TrackKind::Rotate:
            bone->Rotation = Mathf::LerpUnclamped(bone->Rotation, setup.rotation + value.x, alpha);
            break;
        case TrackKind::Translate:
            bone->X = Mathf::LerpUnclamped(bone->X, setup.x + value.x, alpha);
            bone->Y = Mathf::LerpUnclamped(bone->Y, setup.y + value.y, alpha);
            break;
        case TrackKind::Scale:
            // Scale keys multiply the setup scale where the other kinds add, so a key of 1 means
            // the setup scale.
            bone->ScaleX = Mathf::LerpUnclamped(bone->ScaleX, setup.scaleX * value.x, alpha);
            bone->ScaleY = Mathf::LerpUnclamped(bone->ScaleY, setup.scaleY * value.y, alpha);
            break;
        }
    }
}

std::vector<Ref<EventKey>> Animation::EventsBetween(float from, float to, bool loop,
                                                    bool fromIncluded) const {
    std::vector<Ref<EventKey>> passed;
    const float length = Duration();
    // Leaving out `from` but taking in `to` keeps an event on the border of two successive calls
    // from being raised twice; `fromIncluded` admits one at the very start.
    const auto passes = [&](float at) { return (at > from || (fromIncluded && at == from)) && at <= to; };
    const bool repeats = loop && length > 0;
    // Without repeating, one pass with a start of 0 compares the event times directly. When
    // repeating with a length of 2, an event at 0.5 counts as 2.5 in the cycle that starts at 2.
    const CycleSpan span = repeats ? CyclesBetween(from, to, length) : CycleSpan{0, 1};
    for (int index = 0; index < span.count; ++index) {
        const float start = repeats ? span.Start(index, length) : 0;
        for (const Ref<EventKey>& event : events) {
            // In a loop, an event at the very end is the one at the start of the next cycle.
            const bool isEnd = repeats && event->time >= length;
            if (event && !isEnd && passes(start + event->time)) {
                passed.push_back(event);
            }
        }
    }
    return passed;
}

} // namespace Engine::Skeletal
