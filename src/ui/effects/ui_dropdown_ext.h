#pragma once

#include "canvas/dropdown.h"
#include "runtime/boxes.h"

namespace ZqFrame {

/// Helpers for dropdowns that scripts fill.
class ZQ_CLASS UIDropdownExt {
public:
    /// Appends one option per item, behind the options there are: the item's text when it is a string,
    /// else an empty text.
    static void AddDropDownStringOptions(const Engine::Ref<Engine::Dropdown>& dropdown,
                                         const Engine::Ref<Engine::List>& items);
};

} // namespace ZqFrame
