#pragma once

#include "canvas/button.h"
#include "debug/overlay/builtin_item.h"

namespace ZqFrame::Extensions::GameDebug {

/// The overlay's button that opens the scene inspector, or brings back the one that is open.
class ZQ_CLASS SceneInspectorItem : public BuiltinItem {
public:
    Engine::Weak<Engine::Button> btn_open;
    /// The inspector panel's template.
    Engine::Ref<Engine::SceneObject> panelTemplate;

    /// The open panel, or none.
    ZQ_PROPERTY static Engine::Ref<Engine::SceneObject> panel() { return _panel.Lock(); }

    Engine::Ref<Engine::Text> getTextComponent() override;
    void openPanel();

protected:
    void OnFirstFrame() override;

private:
    static inline Engine::Weak<Engine::SceneObject> _panel;
};

} // namespace ZqFrame::Extensions::GameDebug
