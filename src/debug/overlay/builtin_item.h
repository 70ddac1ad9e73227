#pragma once

#include "canvas/text.h"
#include "scene/behaviour.h"

#include <string>

namespace ZqFrame::Extensions::GameDebug {

/// An item that the overlay's template carries. Each opening places a copy of it at its `path`, labelled by
/// the text component that `getTextComponent` names.
class ZQ_CLASS BuiltinItem : public Engine::ScriptBehaviour {
public:
    /// An item name, or a menu name and an item name joined by '/'.
    std::string path;

    /// The label, or none.
    virtual Engine::Ref<Engine::Text> getTextComponent() = 0;
};

} // namespace ZqFrame::Extensions::GameDebug
