/*
 * Fills a dropdown with "default" and the alternatives, and applies the picked one to the matching
 * components below the row's node. The first alternative applied records each component's own
 * property and enabled state; later picks reuse that record, and going back to "default" restores
 * from it and drops it. Teardown takes the same way back, so the changes do not outlast the tool.
 */
#include "debug/profiler/node_item_selector.h"

#include "canvas/mask.h"
#include "canvas/text.h"
#include "scene/engine_object.h"

namespace ZqFrame::Extensions::GameDebug {
namespace {

// Components that are not behaviours have no switch and count as enabled.
bool IsEnabled(const Engine::Ref<Engine::Component>& component) {
    const Engine::Ref<Engine::Behaviour> behaviour = component.As<Engine::Behaviour>();
    return !behaviour || behaviour->Enabled();
}

void SwitchOn(const Engine::Ref<Engine::Component>& component, bool enabled) {
    if (const Engine::Ref<Engine::Behaviour> behaviour = component.As<Engine::Behaviour>()) {
        behaviour->SetEnabled(enabled);
    }
}

} // namespace

bool NodeItemSelector::checkEnable(const Engine::Ref<Engine::SceneObject>& nodeObj) {
    return nodeObj && nodeObj->transform().GetComponentInChildren(ComponentType());
}

std::string NodeItemSelector::getItemName(const Engine::Ref<Engine::Object>& item) {
    if (!item) {
        return std::string(NoneOption);
    }
    const Engine::Ref<Engine::EngineObject> asset = item.As<Engine::EngineObject>();
    return asset ? asset->Name() : item->ToString();
}

void NodeItemSelector::doUpdateImgMat(int index) {
    const int count = setProperty(index);
    const Engine::Ref<Engine::Dropdown> dropdown = dop_selector.Lock();
    const Engine::Ref<Engine::Text> label = dropdown ? dropdown->ItemText() : nullptr;
    if (label) {
        label->SetText(std::to_string(count) + "+" + label->GetText());
    }
}

void NodeItemSelector::Record() {
    // Created even when the node has gone, so the record is then empty rather than absent and
    // setProperty changes nothing.
    _recorded.emplace();
    const Engine::Ref<Engine::SceneObject> node = NodeObject();
    if (!node) {
        return;
    }
    for (const Engine::Ref<Engine::Component>& component :
         node->transform().GetComponentsInChildren(ComponentType())) {
        // Components that share their object with a mask are left out, so no alternative reaches
        // them.
        if (component->GetComponent<Engine::Mask>()) {
            continue;
        }
        // The component is held weakly and may vanish meanwhile; its property is held strongly, so
        // it survives while an alternative takes its place.
        _recorded->push_back({component, getItemProperty(component), IsEnabled(component)});
    }
}

// Option 0 is "default", so option i stands for items[i - 1]: index 2 applies items[1]. An index
// past the end returns 0 and leaves the current state alone.
int NodeItemSelector::setProperty(int index) {
    if (index <= 0) {
        revertDefault();
        return 0;
    }
    const std::vector<Engine::Ref<Engine::Object>> items = getItems();
    if (static_cast<std::size_t>(index - 1) >= items.size()) {
        return 0;
    }
    // Recorded only when nothing is applied yet. Recording again on a move from one alternative to
    // another would store the first alternative as the original.
    if (!_recorded) {
        Record();
    }
    const Engine::Ref<Engine::Object>& item = items[static_cast<std::size_t>(index - 1)];
    for (const Recorded& recorded : *_recorded) {
        if (const Engine::Ref<Engine::Component> component = recorded.component.Lock()) {
            setItemProperty(item, component);
        }
    }
    return static_cast<int>(_recorded->size());
}

void NodeItemSelector::revertDefault() {
    if (!_recorded) {
        return;
    }
    // Each component also gets back whether it was on, which applying an alternative may have changed.
    for (const Recorded& recorded : *_recorded) {
        if (const Engine::Ref<Engine::Component> component = recorded.component.Lock()) {
            setItemProperty(recorded.property, component);
            // Comes after the property, since setItemProperty may itself switch the component on
            // or off.
            SwitchOn(component, recorded.enabled);
        }
    }
    // The next alternative then records afresh, taking in components added or changed in the
    // meantime.
    _recorded.reset();
}

void NodeItemSelector::OnFirstFrame() {
    NodeItemBase::OnFirstFrame();
    const Engine::Ref<Engine::Dropdown> dropdown = dop_selector.Lock();
    if (!dropdown) {
        return;
    }
    // "default" goes first and the items follow in getItems order, which setProperty relies on
    // when it turns an index back into an item.
    std::vector<std::string> options{std::string(DefaultOption)};
    for (const Engine::Ref<Engine::Object>& item : getItems()) {
        options.push_back(getItemName(item));
    }
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(0);
    if (const Engine::Ref<Engine::Text> label = dropdown->ItemText()) {
        label->SetText(std::string(DefaultOption));
    }
    dropdown->OnValueChanged().AddListener(
        Engine::Delegate<void(int)>(this, &NodeItemSelector::doUpdateImgMat));
}

void NodeItemSelector::OnTeardown() {
    // Must run while the record still exists; without it the components would keep the alternative
    // after the tool is gone.
    doUpdateImgMat(0);
    NodeItemBase::OnTeardown();
}

} // namespace ZqFrame::Extensions::GameDebug
