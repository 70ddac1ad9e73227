/*
 * Adds a click listener to each option item as the dropdown creates it, and reports the clicked
 * item's sibling position through onOptionSelecCB.
 */
#include "ui/text/dropdown_ex.h"

#include "canvas/text.h"
#include "canvas/toggle.h"
#include "scene/scene_object.h"
#include "ui/input/click_behaviour.h"

void DropdownEx::SetCaptionText(const std::string& text) {
    if (const Engine::Ref<Engine::Text> caption = CaptionText()) {
        caption->SetText(text);
    }
}

Engine::Ref<Engine::Toggle> DropdownEx::CreateItem(Engine::Toggle& itemTemplate) {
    const Engine::Ref<Engine::Toggle> item = Dropdown::CreateItem(itemTemplate);
    if (item) {
        ZqFrame::ClickBehaviour::RegisterEventListener(
            Engine::Ref<Engine::SceneObject>(&item->sceneObject()),
            ZqFrame::ClickCallback(this, &DropdownEx::OnOptionSelected));
    }
    return item;
}

void DropdownEx::OnOptionSelected(Engine::Ref<Engine::SceneObject> clicked,
                                  Engine::Ref<Engine::BaseEventData> /*eventData*/) {
    // Stays -1 when there is no clicked object or it has no parent; the callback is still run with
    // it.
    int position = -1;
    const Engine::Ref<Engine::Transform> parent = clicked ? clicked->transform().Parent() : nullptr;
    if (parent) {
        for (int child = 0; child < parent->ChildCount(); ++child) {
            // Compared by address, so equal names do not matter. The position counts all children
            // of the parent, not only options, and may differ from the option's index.
            if (&parent->GetChild(child).sceneObject() == clicked.Get()) {
                position = child;
                break;
            }
        }
    }
    if (onOptionSelecCB) {
        onOptionSelecCB(position);
    }
}
