#pragma once

#include "ui/base/zq_ui_behaviour.h"

#include <string>

namespace ZqFrame::Item {

/// The labels and the red-point marker of one tab toggle, bound from its children by name.
class ZQ_CLASS TabToggle : public ZqUIBehaviour {
public:
    Engine::Weak<Engine::SceneObject> nameTextOffGo;
    Engine::Weak<Engine::SceneObject> nameTextOnGo;
    Engine::Weak<Engine::SceneObject> redPointGo;

    ZQ_NATIVE std::span<const UIObjectProperty> MarkedProperties() const override;

    /// Writes the name into both labels. Scripts call it `SetName`; in C++ that name renames the object.
    ZQ_NAME("SetName") void SetLabelName(const std::string& name);
    /// The on-state label's text, or empty.
    std::string GetName() const;
    void SetRedPointVisible(bool isVisible);
};

} // namespace ZqFrame::Item
