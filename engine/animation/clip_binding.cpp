/*
 * Resolves a clip's curves once to components and members, so that Apply only evaluates and
 * writes. The constructor groups the curves by component and member: one curve for a whole value,
 * or several for the numbers inside a struct. Components are held weakly but curves by plain
 * pointer, so the clip's curve bindings must outlive this object.
 */
#include "animation/clip_binding.h"

#include "reflect/member.h"
#include "runtime/boxes.h"
#include "runtime/text.h"
#include "scene/scene_object.h"

namespace Engine {
namespace {

/// The writable property or field of that name, or null.
const Member* FindWritable(const Type& type, std::string_view name) {
    const Member* member = type.FindMember(name);
    const bool isValue =
        member && (member->Kind() == MemberKind::Field || member->Kind() == MemberKind::Property);
    return isValue && member->CanRead() && member->CanWrite() && !member->IsStatic() ? member : nullptr;
}

/// A curve's number as a value of the type it drives.
Value AsValueOf(const Type& type, float number) {
    // A flag is on from 0.5 up, and an integer takes the nearest whole number: 2.4 gives 2 and 2.5
    // gives 3.
    if (type.IsA(TypeOf<bool>())) {
        return Value(number >= 0.5f);
    }
    if (type.IsA(TypeOf<int>())) {
        return Value(static_cast<int>(std::lround(number)));
    }
    return Value(number);
}

} // namespace

ClipBinding::ClipBinding(const AnimationClip& clip, SceneObject& root) {
    for (const Ref<CurveBinding>& binding : clip.Curves()) {
        const Ref<Transform> place = root.transform().Find(binding->path);
        const Ref<Component> component = place ? place->GetComponent(binding->type) : nullptr;
        if (!component) {
            continue;
        }
        const std::vector<std::string> names = Split(binding->property, ".");
        const Member* member = FindWritable(component->GetType(), names[0]);
        // A property names a member or one part of it, as in "a.b"; a deeper path is left out.
        if (!member || names.size() > 2) {
            continue;
        }
        if (names.size() == 1) {
            TargetFor(*component, *member).whole = &binding->curve;
            continue;
        }
        const Member* part =
            member->ValueType().IsValueType() ? FindWritable(member->ValueType(), names[1]) : nullptr;
        // Only float parts are kept, since Apply writes them through a float pointer.
        if (part && part->ValueType().IsA(TypeOf<float>())) {
            TargetFor(*component, *member).parts.emplace_back(part, &binding->curve);
        }
    }
}

// Curves of one member share a target, so that its parts are written back together. The reference
// holds only until the next target is added, since the vector may move.
ClipBinding::Target& ClipBinding::TargetFor(Component& component, const Member& member) {
    for (Target& target : _targets) {
        if (target.component.StoredObject() == &component && target.member == &member) {
            return target;
        }
    }
    return _targets.emplace_back(Target{.component = &component, .member = &member});
}

void ClipBinding::Apply(float time) const {
    for (const Target& target : _targets) {
        const Ref<Component> component = target.component;
        if (!component) {
            continue;
        }
        if (target.whole) {
            target.member->SetValue(component,
                                    AsValueOf(target.member->ValueType(), target.whole->Evaluate(time)));
        }
        if (target.parts.empty()) {
            continue;
        }
        // The struct is read, its driven numbers are changed in the box and the whole is set back
        // once. Numbers without a curve keep what was just read.
        const Value value = target.member->GetValue(component);
        const Ref<Box> box = value.AsObject<Box>();
        if (!box) {
            continue;
        }
        for (const auto& [part, curve] : target.parts) {
            *static_cast<float*>(part->AddressIn(box->Address())) = curve->Evaluate(time);
        }
        target.member->SetValue(component, value);
    }
}

bool ClipBinding::IsWhole() const {
    return std::ranges::all_of(_targets, [](const Target& target) { return target.component != nullptr; });
}

} // namespace Engine
