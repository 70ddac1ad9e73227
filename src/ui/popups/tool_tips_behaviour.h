#pragma once

#include "input/event_handlers.h"
#include "ui/popups/tool_tip.h"

namespace ZqFrame {

/// Opens a tool tip with its object's tip content once the object has been held for a while, and closes it
/// on release.
class ZQ_CLASS ToolTipsBehaviour : public Engine::ScriptBehaviour,
                                   public Engine::IPointerDownHandler,
                                   public Engine::IPointerUpHandler,
                                   public Engine::IPointerExitHandler {
public:
    static constexpr float threshold = 0.5f;
    static constexpr float TipLifeTime = 2;

    bool AutoClose = false;
    float OffsetX = 100;
    float OffsetY = 100;
    /// Seconds of holding before the tip opens.
    float DelayTime = 0.5f;

    ZQ_PROPERTY Engine::Ref<ToolTip> GetToolTip() const { return _toolTip.Lock(); }
    ZQ_PROPERTY void SetToolTip(const Engine::Ref<ToolTip>& tip) { _toolTip = tip; }
    ZQ_PROPERTY bool TipsEnable() const { return _tipsEnable; }
    ZQ_PROPERTY void SetTipsEnable(bool enable);
    /// The component on the same object that gives the tip's content, of any kind; found at first use.
    ZQ_PROPERTY Engine::Ref<Engine::Component> TipsContent();

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData&) override {}

protected:
    void LateTick() override;

private:
    float _timePassed = 0;
    Engine::Vector3 _pointerPos;
    bool _pointerDown = false;
    bool _tipsEnable = false;
    Engine::Weak<ToolTip> _toolTip;
    Engine::Weak<Engine::Component> _tipsContent;
};

} // namespace ZqFrame
