#pragma once

#include "ui/base/zq_ui_behaviour.h"
#include "ui/popups/pop_layout.h"

namespace ZqFrame {

/// The base of the UI components of a pop-up that can close it.
class ZQ_CLASS PopLayoutBehaviour : public ZqUIBehaviour {
public:
    void SetLayout(const Engine::Ref<PopLayout>& popLayout) { layout = popLayout; }
    /// Disposes its pop-up.
    void Dispose() {
        if (const Engine::Ref<PopLayout> owner = layout.Lock()) {
            owner->Dispose();
        }
    }

protected:
    Engine::Weak<PopLayout> layout;
};

/// Spaces its children in depth by their place among them, each frame.
class ZQ_CLASS DepthLayout : public ZqBehaviour {
public:
    float distance = -10;

protected:
    void Tick() override {
        for (int index = 0; index < transform().ChildCount(); ++index) {
            Engine::Transform& child = transform().GetChild(index);
            const Engine::Vector3 local = child.LocalPosition();
            child.SetLocalPosition({local.x, local.y, distance * static_cast<float>(index)});
        }
    }
};

} // namespace ZqFrame
