#pragma once

#include "runtime/value.h"
#include "scene/component.h"

namespace ZqFrame {

/// What a `FlexibleList` asks of whoever owns its data: each cell's template, how to fill a cell, and each
/// record's height.
class ZQ_CLASS IContentProvider {
public:
    virtual ~IContentProvider() = default;

    virtual Engine::Ref<Engine::Component> GetItemPrefab(Engine::Value data) = 0;
    virtual void SetItemData(Engine::Ref<Engine::Component> cell, Engine::Value data) = 0;
    /// The exact height.
    virtual float MeauseItemSize(Engine::Value data) = 0;
    /// An estimate, or 0 or less to have the height measured at once.
    virtual float MeauseItemBlurSize(Engine::Value data) = 0;
};

} // namespace ZqFrame
