/*
 * Answers what size an object wants and reruns the layouts that changes have made stale. A change
 * to a LayoutElement reaches MarkLayoutForRebuild, which climbs to the outermost controller and
 * notes it once in a shared list. RebuildMarked later empties that list and runs
 * ForceRebuildLayoutImmediate on each root still alive. There Calculate and Apply walk the tree
 * once for each axis, and the controllers can read sizes through LayoutUtility.
 */
#include "canvas/layout_element.h"

#include "canvas/rect_transform.h"
#include "runtime/console.h"
#include "runtime/lifetime.h"
#include "scene/scene_object.h"

#include <algorithm>

namespace Engine {
namespace {

// Weak references, so a mark does not keep a rectangle alive and one destroyed before the rebuild
// is skipped.
std::vector<Weak<RectTransform>>& MarkedRoots() {
    return Immortal<std::vector<Weak<RectTransform>>>();
}

/// Reads one size from every layout element of the object; the highest priority's largest holds.
float ReadSize(RectTransform& rect, float (ILayoutElement::*size)(), float fallback) {
    float result = fallback;
    // Low enough that an ordinary priority, negative ones included, beats it.
    int priority = -1 << 30;
    for (const Ref<Component>& component : rect.sceneObject().Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(component.Get());
        const auto* behaviour = dynamic_cast<Behaviour*>(component.Get());
        // A component that is no Behaviour cannot be disabled, so it counts.
        if (!element || (behaviour && !behaviour->IsActiveAndEnabled())) {
            continue;
        }
        const float value = (element->*size)();
        // Skipped before its priority is looked at, so an element without an opinion does not hide
        // a lower one. If priority 1 says -1 and priority 0 says 80, the result is 80; if priority
        // 1 says 50, it is 50 although that is smaller.
        if (value < 0) {
            continue;
        }
        const int own = element->LayoutPriority();
        if (own > priority) {
            priority = own;
            result = value;
        } else if (own == priority) {
            result = std::max(result, value);
        }
    }
    return result;
}

// Unlike the size elements, a controller has to be a Behaviour, and active, to count.
bool IsController(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return dynamic_cast<const ILayoutController*>(&component) && behaviour && behaviour->IsActiveAndEnabled();
}

bool HasController(SceneObject& object) {
    return std::ranges::any_of(object.Components(),
                               [](const Ref<Component>& component) { return IsController(*component); });
}

// Children come before the object's own components, since a parent's wanted size is built from
// theirs. An inactive object ends the walk for its whole branch. Both lists are copied because the
// calls may change them.
void Calculate(RectTransform& rect, void (ILayoutElement::*calculate)()) {
    SceneObject& object = rect.sceneObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const Ref<SceneObject>& child : std::vector(object.Children())) {
        if (auto* childRect = dynamic_cast<RectTransform*>(&child->transform())) {
            Calculate(*childRect, calculate);
        }
    }
    for (const Ref<Component>& component : std::vector(object.Components())) {
        auto* element = dynamic_cast<ILayoutElement*>(component.Get());
        const auto* behaviour = dynamic_cast<Behaviour*>(component.Get());
        if (element && (!behaviour || behaviour->IsActiveAndEnabled())) {
            (element->*calculate)();
        }
    }
}

// Goes the other way from Calculate: the object's controllers run first, so each child works with
// the size it has just been given.
void Apply(RectTransform& rect, void (ILayoutController::*apply)()) {
    SceneObject& object = rect.sceneObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const Ref<Component>& component : std::vector(object.Components())) {
        if (IsController(*component)) {
            (dynamic_cast<ILayoutController*>(component.Get())->*apply)();
        }
    }
    for (const Ref<SceneObject>& child : std::vector(object.Children())) {
        if (auto* childRect = dynamic_cast<RectTransform*>(&child->transform())) {
            Apply(*childRect, apply);
        }
    }
}

} // namespace

void LayoutElement::SetIgnoreLayout(bool ignore) {
    _ignoreLayout = ignore;
    MarkDirty();
}

void LayoutElement::SetLayoutPriority(int priority) {
    _layoutPriority = priority;
    MarkDirty();
}

void LayoutElement::Set(float& field, float value) {
    field = value;
    MarkDirty();
}

void LayoutElement::MarkDirty() {
    if (IsActiveAndEnabled()) {
        LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    }
}

void LayoutElement::OnActivate() {
    MarkDirty();
}

void LayoutElement::OnDeactivate() {
    // Marks directly, because the active check in MarkDirty could drop the mark just when the
    // object leaves the layout.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) {
    return ReadSize(rect, axis == 0 ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight, 0);
}

float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) {
    const float preferred =
        ReadSize(rect, axis == 0 ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight, 0);
    // The preferred size is never below the minimum: 40 preferred with a minimum of 60 gives 60.
    // Layout groups rely on this when they blend between the two.
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) {
    return ReadSize(rect, axis == 0 ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight, 0);
}

bool LayoutUtility::IsIgnored(RectTransform& rect) {
    const Ref<LayoutElement> element = rect.GetComponent<LayoutElement>();
    // A disabled element no longer keeps its object out.
    return element && element->IsActiveAndEnabled() && element->IgnoreLayout();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (rect.IsDestroyed()) {
        return;
    }
    // The outermost ancestor in an unbroken chain of layout controllers owns the layout.
    RectTransform* root = &rect;
    // Stops at the first parent without an active controller. For a label in a row, in a column,
    // in a plain panel, the column is marked.
    for (SceneObject* parent = rect.sceneObject().ParentObject(); parent; parent = parent->ParentObject()) {
        auto* parentRect = dynamic_cast<RectTransform*>(&parent->transform());
        if (!parentRect || !HasController(*parent)) {
            break;
        }
        root = parentRect;
    }
    // Without a controller on the rectangle or its parent there is no layout to run.
    if (!HasController(root->sceneObject())) {
        return;
    }
    auto& marked = MarkedRoots();
    // Many changes in one frame lead to one rebuild for each root.
    if (std::ranges::none_of(marked, [&](const Weak<RectTransform>& known) { return known.Get() == root; })) {
        marked.emplace_back(root);
    }
}

// Widths are final before heights are asked for, because a height can depend on the width, as with
// wrapped text. Swapping the passes would size heights from old widths.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Calculate(rect, &ILayoutElement::CalculateLayoutInputHorizontal);
    Apply(rect, &ILayoutController::SetLayoutHorizontal);
    Calculate(rect, &ILayoutElement::CalculateLayoutInputVertical);
    Apply(rect, &ILayoutController::SetLayoutVertical);
    Guarded([&rect] { RectTransform::reapplyDrivenProperties(Ref<RectTransform>(rect)); });
}

void LayoutRebuilder::RebuildMarked() {
    // A rebuild may mark more; those wait for the next pass, so that a loop cannot hold up the frame.
    if (MarkedRoots().empty()) {
        return;
    }
    const std::vector<Weak<RectTransform>> marked = std::exchange(MarkedRoots(), {});
    for (const Weak<RectTransform>& known : marked) {
        if (const Ref<RectTransform> rect = known.Lock()) {
            ForceRebuildLayoutImmediate(*rect);
        }
    }
}

} // namespace Engine
