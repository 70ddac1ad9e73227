#pragma once

#include "animation/animation_clip.h"
#include "scene/component.h"

namespace Engine {

class Member;

/// A clip's curves found on one tree of objects, so that sampling it looks up no name. Curves whose value
/// is not there are left out. Only this folder uses it.
class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(const AnimationClip& clip, SceneObject& root);

    /// Writes every value that the clip has at `time` in the clip.
    void Apply(float time) const;

    /// False once a bound component has been destroyed.
    bool IsWhole() const;

private:
    /// One property or field, with the curves of the whole value or of its numbers.
    struct Target {
        Weak<Component> component;
        const Member* member = nullptr;
        const AnimationCurve* whole = nullptr;
        std::vector<std::pair<const Member*, const AnimationCurve*>> parts;
    };

    Target& TargetFor(Component& component, const Member& member);

    std::vector<Target> _targets;
};

} // namespace Engine
