/*
 * Fills a dropdown from a script's list, one option per item, whatever the item's type.
 */
#include "ui/effects/ui_dropdown_ext.h"

namespace ZqFrame {

void UIDropdownExt::AddDropDownStringOptions(const Engine::Ref<Engine::Dropdown>& dropdown,
                                             const Engine::Ref<Engine::List>& items) {
    if (!dropdown) {
        return;
    }
    // The present options are copied, extended and set as a whole, also when there are no items.
    std::vector<Engine::Ref<Engine::OptionData>> options = dropdown->Options();
    if (items) {
        for (const Engine::Value& item : items->Items()) {
            options.push_back(
                Engine::New<Engine::OptionData>(item.IsString() ? item.AsString() : std::string()));
        }
    }
    dropdown->SetOptions(std::move(options));
}

} // namespace ZqFrame
