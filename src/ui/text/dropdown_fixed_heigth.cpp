/*
 * Gives the opened list a fixed height after a click or a submit; the base handler runs first,
 * since it opens the list that is then looked up by name.
 */
#include "ui/text/dropdown_fixed_heigth.h"

#include "canvas/rect_transform.h"
#include "scene/scene_object.h"

void DropdownFixedHeigth::OnPointerClick(Engine::PointerEventData& eventData) {
    Dropdown::OnPointerClick(eventData);
    SetFixedHeigth();
}

void DropdownFixedHeigth::OnSubmit(Engine::BaseEventData& eventData) {
    Dropdown::OnSubmit(eventData);
    SetFixedHeigth();
}

void DropdownFixedHeigth::SetFixedHeigth() {
    const Engine::Ref<Engine::Transform> list = transform().Find("Dropdown List");
    const Engine::Ref<Engine::RectTransform> rect =
        list ? list->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    // Only the height changes; the width is written back as read.
    rect->SetSizeDelta({rect->SizeDelta().x, fixedHeigth});
}
