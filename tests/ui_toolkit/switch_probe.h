#pragma once

#include "scene/behaviour.h"
#include "ui/lists/i_infinite_list_item.h"

#include <functional>

namespace Testing {

/// A list cell whose handlers run, the moment it is switched on or off, whatever the test has handed every
/// probe, as a script behaviour's `OnActivate` and `OnDeactivate` do. It remembers what it was filled with.
class ZQ_CLASS SwitchProbe : public Engine::ScriptBehaviour, public ZqFrame::IInfiniteListItem {
public:
    int Index = -1;

    /// Called with the probe and whether it was switched on; an empty one runs nothing.
    ZQ_NATIVE static void SetHandler(std::function<void(SwitchProbe&, bool)> handler);

    void UpdateItem(int index, Engine::Ref<Engine::SceneObject>, Engine::Value,
                    Engine::Ref<Engine::ScrollRect>) override {
        Index = index;
    }
    void RefreshItemUI() override {}

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

} // namespace Testing
