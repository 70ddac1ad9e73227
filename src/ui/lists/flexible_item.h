#pragma once

#include "runtime/object.h"
#include "runtime/value.h"
#include "scene/component.h"

namespace ZqFrame {

enum class ZQ_ENUM ItemState { Init = 0, Show = 1, Hide = 2 };

/// One data object of a `FlexibleList`: where it sits, how high it is, and its cell while it has one.
class ZQ_CLASS FlexibleItem : public Engine::Object {
public:
    /// Its top edge in content units: 0 at the content's top, negative downward.
    float offset = 0;
    ItemState state = ItemState::Init;
    /// The height is still an estimate.
    bool blur = false;
    float size = 0;
    /// Its cell, while its state is `Show`.
    Engine::Ref<Engine::Component> component;
    /// Fill the cell from the data again when it is next shown.
    bool dirty = false;
    Engine::Value data;
};

} // namespace ZqFrame
