#pragma once

#include "canvas/dropdown.h"
#include "runtime/delegate.h"

#include <string>

/// A dropdown whose option items also tell a script the clicked item's place among its siblings, and whose
/// caption can be written directly.
class ZQ_CLASS DropdownEx : public Engine::Dropdown {
public:
    ZQ_TRANSIENT Engine::Delegate<void(int)> onOptionSelecCB;

    using Dropdown::SetCaptionText;
    /// Writes the caption without changing the chosen option.
    void SetCaptionText(const std::string& text);

protected:
    Engine::Ref<Engine::Toggle> CreateItem(Engine::Toggle& itemTemplate) override;

private:
    void OnOptionSelected(Engine::Ref<Engine::SceneObject> clicked,
                          Engine::Ref<Engine::BaseEventData> eventData);
};
