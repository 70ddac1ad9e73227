#pragma once

#include "canvas/canvas.h"
#include "ui/popups/image_tips.h"
#include "ui/popups/tool_tip.h"

namespace ZqFrame {

/// The application-wide overlay: the tips shown on the game's top canvas. The tool tip and the simple tip
/// load their templates at the first read; until then a read answers none. One load runs for each however
/// often it is read, and one that fails is tried again at the next read.
class ZQ_CLASS UIOverlay final : public Engine::Object {
public:
    static inline const std::string TipsBundle = "prefab/common/tooltips.vexpak";
    static inline const std::string TipsName = "tooltips";
    static inline const std::string SimpleTipsBundle = "prefab/common/simple_tips.vexpak";
    static inline const std::string SimpleTipsName = "simple_tips";

    ZQ_PROPERTY static const Engine::Ref<UIOverlay>& Instance();

    ZQ_PROPERTY Engine::Ref<Engine::Canvas> TopCanvas() const { return _topCanvas.Lock(); }
    /// An "ImageTips" child of the canvas becomes the image tip.
    ZQ_PROPERTY void SetTopCanvas(const Engine::Ref<Engine::Canvas>& canvas);
    ZQ_PROPERTY Engine::Ref<ImageTips> IamgeTips() const { return _iamgeTips.Lock(); }
    ZQ_PROPERTY Engine::Ref<ToolTip> Tips();
    ZQ_PROPERTY void SetTips(const Engine::Ref<ToolTip>& tip) { _tips.tip = tip; }
    ZQ_PROPERTY Engine::Ref<ToolTip> SimpleTips();
    ZQ_PROPERTY void SetSimpleTips(const Engine::Ref<ToolTip>& tip) { _simpleTips.tip = tip; }

    /// The toast: in the middle of the screen, or near its top.
    void ShowCommonTips(const std::string& text, bool isShowMiddle, float lifetime);
    void ShowCommonTipsByPos(const std::string& text, float normal_y, TipsAnchor anchor, float lifetime);
    void HideCommonTips();

    void OnTipsResLoadend(const Engine::Ref<Engine::EngineObject>& prefab, const std::string& bundleName);
    void OnSimpleTipsResLoadend(const Engine::Ref<Engine::EngineObject>& prefab,
                                const std::string& bundleName);

private:
    struct TipSlot {
        Engine::Weak<ToolTip> tip;
        bool loading = false;
    };

    Engine::Ref<ToolTip> Read(TipSlot& slot, const std::string& bundle, const std::string& name, bool simple);
    void Place(TipSlot& slot, const Engine::Ref<Engine::EngineObject>& prefab, const std::string& name);

    Engine::Weak<Engine::Canvas> _topCanvas;
    Engine::Weak<ImageTips> _iamgeTips;
    TipSlot _tips;
    TipSlot _simpleTips;
};

} // namespace ZqFrame
