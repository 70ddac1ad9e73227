/*
 * Fills a component's block with labelled fields that show its values. `SetData` remembers the
 * component and `UpdateDrawComponent` clears the old rows, folds the list and draws again, either
 * the four sorting values of a nested canvas or the members found by reflection. Each value passes
 * through `DrawProperty` or a vector variant, which take a row from `NewRow` and fields from
 * `GetPropertyInput`. The values are as of that call and do not follow the component afterwards.
 */
#include "debug/inspector/z_component_drawer.h"

#include "canvas/canvas.h"
#include "debug/inspector/placement.h"
#include "debug/inspector/z_property_input.h"
#include "reflect/member.h"
#include "runtime/format.h"

#include <array>

using ZqFrame::Extensions::GameDebug::PlaceCopy;

namespace {

// An empty `declaringType` matches a member of that name on whichever type declares it.
struct SkippedMember {
    std::string_view declaringType;
    std::string_view name;
};

/// Members that are never shown: the physics shortcuts, and getters that give the component a copy of its
/// own of what it shares, which would change what they only show.
constexpr std::array<SkippedMember, 5> Skipped = {{
    {{}, "rigidbody"},
    {{}, "rigidbody2D"},
    {"Renderer", "material"},
    {"Renderer", "Materials"},
    {"MeshFilter", "mesh"},
}};

bool IsSkipped(const Engine::Member& member) {
    for (const SkippedMember& skipped : Skipped) {
        if (member.Name() == skipped.name &&
            (skipped.declaringType.empty() || member.DeclaringType().Name() == skipped.declaringType)) {
            return true;
        }
    }
    // Also skips a value whose type is named exactly `Component`, held directly or through one
    // `Ref` or `Weak`. A `Ref` to a type with another name, such as `Transform`, stays.
    const Engine::Type* type = &member.ValueType();
    if (type->Kind() == Engine::TypeKind::Ref || type->Kind() == Engine::TypeKind::Weak) {
        type = &type->Element();
    }
    return type->Name() == "Component";
}

// Methods, statics, non-public members and those that cannot be read are left out before the skip
// list is asked.
bool IsShown(const Engine::Member& member) {
    const bool isValue =
        member.Kind() == Engine::MemberKind::Property || member.Kind() == Engine::MemberKind::Field;
    return isValue && member.IsPublic() && !member.IsStatic() && member.CanRead() && !IsSkipped(member);
}

std::string FloatText(float value) {
    return Engine::Value(value).ToString();
}

std::string TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

void ZComponentDrawer::SetData(const Engine::Ref<Engine::Component>& component) {
    // Held weakly, so the block does not keep its component alive.
    _drawComponent = component;
    UpdateDrawComponent();
}

void ZComponentDrawer::UpdateDrawComponent() {
    const Engine::Ref<Engine::Component> component = _drawComponent.Lock();
    if (!component) {
        return;
    }
    const Engine::Ref<Engine::SceneObject> detail = componentDetailObj.Lock();
    if (detail) {
        // Runs over a copy of the child list, because destroying a row changes the list itself.
        for (const Engine::Ref<Engine::SceneObject>& row : std::vector(detail->Children())) {
            Engine::DestroyImmediate(Engine::Ref<Engine::EngineObject>(row));
        }
        detail->SetActive(false);
    }
    if (const Engine::Ref<Engine::SceneObject> header = componentNameObj.Lock()) {
        header->SetActive(true);
    }
    if (const Engine::Ref<Engine::Text> name = componentName.Lock()) {
        name->SetText(component->GetType().Name());
    }
    const Engine::Ref<Engine::Canvas> canvas = component.As<Engine::Canvas>();
    // A nested canvas shows only its sorting values; a root canvas goes on to `DrawMembers` like
    // other components.
    if (canvas && !canvas->IsRootCanvas()) {
        DrawCanvasSorting(*canvas);
        return;
    }
    DrawMembers(*component);
}

void ZComponentDrawer::DrawCanvasSorting(const Engine::Component& component) {
    // The cast is unchecked: the caller must pass a canvas, as `UpdateDrawComponent` does after
    // its `As` test.
    const auto& canvas = static_cast<const Engine::Canvas&>(component);
    DrawProperty("pixelPerfect", TrueOrFalse(canvas.PixelPerfect()));
    DrawProperty("overrideSorting", TrueOrFalse(canvas.OverrideSorting()));
    DrawProperty("sorttingLayer", canvas.SortingLayerName());
    DrawProperty("sortingOrder", std::to_string(canvas.SortingOrder()));
}

void ZComponentDrawer::DrawMembers(const Engine::Component& component) {
    // The constness is cast away because the reflected getters take a `Value` that holds a plain
    // `Ref`; only `GetValue` is called on it.
    const Engine::Value target{Engine::Ref<Engine::Object>(const_cast<Engine::Component*>(&component))};
    // Goes from the component's own type up through its bases, so the most derived type's members
    // come first. A type without a base ends the walk.
    for (const Engine::Type* type = &component.GetType(); type; type = type->BaseType().Get()) {
        for (const Engine::Ref<Engine::Member>& member : type->Members()) {
            if (!IsShown(*member)) {
                continue;
            }
            const std::string name(member->Name());
            Engine::Value value;
            try {
                // Only the read is guarded. A getter that throws "no mesh" shows the field as "(no
                // mesh)", while an error from drawing, such as a missing template, leaves this
                // method.
                value = member->GetValue(target);
            } catch (const std::exception& error) {
                // One failing getter leaves the rest of the block as it is.
                DrawProperty(name, std::string("(") + error.what() + ")");
                continue;
            }
            if (value.Is<Engine::Vector3>()) {
                DrawVector3Property(name, value.As<Engine::Vector3>());
            } else if (value.Is<Engine::Vector2>()) {
                DrawVector2Property(name, value.As<Engine::Vector2>());
            } else {
                DrawProperty(name, value.ToString());
            }
        }
    }
}

// Needs both the row template and the list. The row is made active itself, but stays hidden while
// the list is folded.
Engine::Ref<Engine::Transform> ZComponentDrawer::NewRow() {
    const Engine::Ref<Engine::SceneObject> original = propertyContain.Lock();
    const Engine::Ref<Engine::SceneObject> detail = componentDetailObj.Lock();
    if (!original || !detail) {
        throw Engine::NullReferenceError("The component block has no value row template.");
    }
    const Engine::Ref<Engine::SceneObject> row =
        Engine::Clone(*original, Engine::Ref<Engine::Transform>(&detail->transform()));
    row->transform().SetLocalScale(Engine::Vector3::One());
    row->transform().SetLocalPosition(Engine::Vector3::Zero());
    row->SetActive(true);
    return Engine::Ref<Engine::Transform>(&row->transform());
}

void ZComponentDrawer::DrawProperty(const std::string& name, const std::string& val) {
    GetPropertyInput(NewRow())->SetData(name, val);
}

// The three fields share one row: a `position` of (1, 2, 3) gives `position.x`, `position.y` and
// `position.z` side by side in the hierarchy.
void ZComponentDrawer::DrawVector3Property(const std::string& name, Engine::Vector3 vector) {
    const Engine::Ref<Engine::Transform> row = NewRow();
    GetPropertyInput(row)->SetData(name + ".x", FloatText(vector.x));
    GetPropertyInput(row)->SetData(name + ".y", FloatText(vector.y));
    GetPropertyInput(row)->SetData(name + ".z", FloatText(vector.z));
}

void ZComponentDrawer::DrawVector2Property(const std::string& name, Engine::Vector2 vector) {
    const Engine::Ref<Engine::Transform> row = NewRow();
    GetPropertyInput(row)->SetData(name + ".x", FloatText(vector.x));
    GetPropertyInput(row)->SetData(name + ".y", FloatText(vector.y));
}

Engine::Ref<ZPropertyInput> ZComponentDrawer::GetPropertyInput(const Engine::Ref<Engine::Transform>& parent) {
    const Engine::Ref<ZPropertyInput> original = propertyInput.Lock();
    if (!original) {
        throw Engine::NullReferenceError("The component block has no field template.");
    }
    // Without a parent the field is only made active and keeps the template's scale and position.
    if (!parent) {
        const Engine::Ref<ZPropertyInput> field = Engine::Clone(*original);
        field->sceneObject().SetActive(true);
        return field;
    }
    return PlaceCopy(*original, parent);
}

void ZComponentDrawer::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    if (const Engine::Ref<Engine::Button> button = btnExpandDetail.Lock()) {
        button->OnClick().AddListener(Engine::Action(this, &ZComponentDrawer::ToggleDetail));
    }
}

void ZComponentDrawer::ToggleDetail() {
    if (const Engine::Ref<Engine::SceneObject> detail = componentDetailObj.Lock()) {
        // Flips the list's own flag, not whether it is visible through its parents. As drawing
        // leaves the list folded, the next click unfolds it.
        detail->SetActive(!detail->ActiveSelf());
    }
}
