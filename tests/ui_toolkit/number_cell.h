#pragma once

#include "scene/behaviour.h"
#include "ui/lists/i_infinite_list_item.h"

namespace Testing {

/// A list cell that remembers the data index and the data it was last filled with.
class ZQ_CLASS NumberCell : public Engine::ScriptBehaviour, public ZqFrame::IInfiniteListItem {
public:
    int Index = -1;
    Engine::Value Shown;
    int Refreshes = 0;

    void UpdateItem(int index, Engine::Ref<Engine::SceneObject>, Engine::Value data,
                    Engine::Ref<Engine::ScrollRect>) override {
        Index = index;
        Shown = std::move(data);
    }
    void RefreshItemUI() override { ++Refreshes; }
};

} // namespace Testing
