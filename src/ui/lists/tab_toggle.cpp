/*
 * Binds the label and marker objects of a tab toggle to fields by child name, and reaches them
 * through weak references. When a label is gone the setter throws and the getter returns an empty
 * string; a missing marker is passed over.
 */
#include "ui/lists/tab_toggle.h"

#include "canvas/text.h"
#include "runtime/errors.h"

namespace ZqFrame::Item {

namespace {

Engine::Ref<Engine::Text> TextOf(const Engine::Weak<Engine::SceneObject>& object) {
    const Engine::Ref<Engine::SceneObject> found = object.Lock();
    return found ? found->GetComponent<Engine::Text>() : nullptr;
}

} // namespace

std::span<const UIObjectProperty> TabToggle::MarkedProperties() const {
    // Built on the first call and kept, so the returned span stays valid.
    static const std::vector<UIObjectProperty> marked = {
        MarkUIObject("TextOff-Name", &TabToggle::nameTextOffGo),
        MarkUIObject("TextOn-Name", &TabToggle::nameTextOnGo),
        MarkUIObject("RedPoint", &TabToggle::redPointGo),
    };
    return marked;
}

void TabToggle::SetLabelName(const std::string& name) {
    // The off label is written first, so a throw for the on label leaves the off label already
    // renamed.
    for (const Engine::Weak<Engine::SceneObject>* label : {&nameTextOffGo, &nameTextOnGo}) {
        const Engine::Ref<Engine::Text> text = TextOf(*label);
        if (!text) {
            throw Engine::NullReferenceError("TabToggle :: SetName : a label or its text is missing");
        }
        text->SetText(name);
    }
}

std::string TabToggle::GetName() const {
    const Engine::Ref<Engine::Text> text = TextOf(nameTextOnGo);
    return text ? text->GetText() : std::string();
}

void TabToggle::SetRedPointVisible(bool isVisible) {
    if (const Engine::Ref<Engine::SceneObject> redPoint = redPointGo.Lock()) {
        redPoint->SetActive(isVisible);
    }
}

} // namespace ZqFrame::Item
