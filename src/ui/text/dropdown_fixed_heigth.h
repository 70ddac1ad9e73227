#pragma once

#include "canvas/dropdown.h"

/// A dropdown whose opened list is always 160 high.
class ZQ_CLASS DropdownFixedHeigth : public Engine::Dropdown {
public:
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnSubmit(Engine::BaseEventData& eventData) override;

private:
    void SetFixedHeigth();

    float fixedHeigth = 160;
};
