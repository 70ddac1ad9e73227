#pragma once

#include "canvas/scroll_rect.h"
#include "runtime/value.h"
#include "scene/scene_object.h"

namespace ZqFrame {

/// What the cell component of an `InfiniteList` offers: the list fills it for a data index and asks it to
/// redraw.
class ZQ_CLASS IInfiniteListItem {
public:
    virtual ~IInfiniteListItem() = default;

    virtual void UpdateItem(int index, Engine::Ref<Engine::SceneObject> cell, Engine::Value data,
                            Engine::Ref<Engine::ScrollRect> scrollView) = 0;
    /// Redraws the cell from what it holds.
    virtual void RefreshItemUI() = 0;
};

} // namespace ZqFrame
