#pragma once

#include "canvas/button.h"
#include "canvas/text.h"
#include "math/vector.h"
#include "scene/behaviour.h"

#include <string>
#include <string_view>

class ZPropertyInput;

/// One component's block in an object's window: its type's name, and a folded list of the current values of
/// its public fields and properties, as the type registry lists them. The values are shown, never written.
class ZQ_CLASS ZComponentDrawer : public Engine::ScriptBehaviour {
public:
    /// Template of one row of values.
    Engine::Weak<Engine::SceneObject> propertyContain;
    /// Template of one labelled field; carries a `ZPropertyInput`.
    Engine::Weak<ZPropertyInput> propertyInput;
    /// The folding list of value rows.
    Engine::Weak<Engine::SceneObject> componentDetailObj;
    /// The header.
    Engine::Weak<Engine::SceneObject> componentNameObj;
    Engine::Weak<Engine::Button> btnExpandDetail;
    Engine::Weak<Engine::Text> componentName;

    ZQ_PROPERTY Engine::Ref<Engine::Component> drawComponent() const { return _drawComponent.Lock(); }

    void SetData(const Engine::Ref<Engine::Component>& component);
    /// Draws the component again, folded; a component that has gone draws nothing.
    void UpdateDrawComponent();
    void DrawProperty(const std::string& name, const std::string& val);
    void DrawVector3Property(const std::string& name, Engine::Vector3 vector);
    void DrawVector2Property(const std::string& name, Engine::Vector2 vector);
    /// A new field, placed under `parent` when one is given.
    Engine::Ref<ZPropertyInput> GetPropertyInput(const Engine::Ref<Engine::Transform>& parent = nullptr);

protected:
    void OnFirstFrame() override;

private:
    void DrawCanvasSorting(const Engine::Component& canvas);
    void DrawMembers(const Engine::Component& component);
    Engine::Ref<Engine::Transform> NewRow();
    void ToggleDetail();

    Engine::Weak<Engine::Component> _drawComponent;
};
