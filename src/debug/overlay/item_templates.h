#pragma once

#include "canvas/button.h"
#include "canvas/dropdown.h"
#include "canvas/image.h"
#include "canvas/toggle.h"
#include "scene/behaviour.h"

namespace ZqFrame::Extensions::GameDebug {

/// The widgets that the overlay copies for its items. Each one but the dropdown holds its label as a text
/// among its children; the menu's toggle also has a direct child "itemsContainer", which it folds.
class ZQ_CLASS ItemTemplates : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::Toggle> menu;
    Engine::Ref<Engine::Dropdown> dropdown;
    Engine::Ref<Engine::Image> info;
};

} // namespace ZqFrame::Extensions::GameDebug
