#pragma once

#include "core/objects/release_list.h"
#include "core/objects/zq_object.h"
#include "math/color.h"
#include "ui/base/panel_descriptor.h"
#include "ui/base/ui_panel.h"
#include "ui/binding/i_cammand_provider.h"
#include "ui/popups/pop_layout_holder.h"

namespace ZqFrame {

class PopManager;

/// One entry of a pop-up stack: a panel in a layout object of its own under the stack's root, with the
/// flags that decide how the stack treats it. It is the command provider of its template.
class ZQ_CLASS PopLayout : public ZqObject, public ZqPlugins::ICammandProvider, public IReleaseList {
public:
    /// The colour of the dark mask, before its alpha.
    static inline const Engine::Color ms_AlphaColor = Engine::Color::Black();

    bool DisposeWhenLoadedError = true;
    /// Higher is drawn above lower.
    int priority = 0;
    /// A modal layout is not closed by a touch outside its template.
    bool mode = false;
    Engine::Weak<Engine::SceneObject> layoutObject;
    Engine::Weak<Engine::SceneObject> templateObject;
    std::string assetBundle;
    std::string resName;

    PopLayout(bool mode, bool isSystemDialog);
    PopLayout(std::string assetBundle, std::string resName, std::string name, bool mode, bool isSystemDialog);

    ZQ_PROPERTY const std::optional<ReleaseList>& AutoReleaseList() const override {
        return _autoReleaseList;
    }
    ZQ_PROPERTY void SetAutoReleaseList(std::optional<ReleaseList> list) override {
        _autoReleaseList = std::move(list);
    }
    ZQ_NATIVE std::optional<ReleaseList>& EditReleaseList() override { return _autoReleaseList; }

    ZQ_PROPERTY bool IsInited() const { return _isInited; }
    ZQ_PROPERTY bool DisposeWhenEsc() const { return _disposeWhenEsc; }
    ZQ_PROPERTY void SetDisposeWhenEsc(bool dispose) { _disposeWhenEsc = dispose; }
    /// How far it pushes the layouts above it toward the viewer.
    ZQ_PROPERTY float Depth() const { return _depth; }
    ZQ_PROPERTY void SetDepth(float depth) { _depth = depth; }
    ZQ_PROPERTY Engine::Ref<PopManager> motherContainer() const { return _motherContainer.Lock(); }
    ZQ_PROPERTY bool HideWhenNewDialog() const { return _hideWhenNewDialog; }
    ZQ_PROPERTY void SetHideWhenNewDialog(bool hide) { _hideWhenNewDialog = hide; }
    ZQ_PROPERTY bool IsSystemDialog() const { return _isSystemDialog; }
    ZQ_PROPERTY void SetIsSystemDialog(bool system) { _isSystemDialog = system; }
    ZQ_PROPERTY bool isBlurBackGround() const { return _isBlurBackGround; }
    ZQ_PROPERTY void SetisBlurBackGround(bool blur) { _isBlurBackGround = blur; }
    ZQ_PROPERTY bool isAlphaMask() const { return _isAlphaMask; }
    ZQ_PROPERTY void SetisAlphaMask(bool mask) { _isAlphaMask = mask; }
    ZQ_PROPERTY float AlphaMask() const { return _alphaMask; }
    ZQ_PROPERTY void SetAlphaMask(float alpha) { _alphaMask = alpha; }
    ZQ_PROPERTY bool isWaiting() const { return _isWaiting; }
    ZQ_PROPERTY void SetisWaiting(bool waiting) { _isWaiting = waiting; }
    ZQ_PROPERTY const Engine::Action& DisposeCallback() const { return _disposeCallback; }
    ZQ_PROPERTY void SetDisposeCallback(Engine::Action callback) { _disposeCallback = std::move(callback); }
    ZQ_PROPERTY const Engine::Action& OnHideCB() const { return _onHideCB; }
    ZQ_PROPERTY void SetOnHideCB(Engine::Action callback) { _onHideCB = std::move(callback); }
    ZQ_PROPERTY const Engine::Action& OnShowCB() const { return _onShowCB; }
    ZQ_PROPERTY void SetOnShowCB(Engine::Action callback) { _onShowCB = std::move(callback); }
    ZQ_PROPERTY Engine::Ref<PopLayoutHolder> Holder() const { return _holder.Lock(); }
    ZQ_PROPERTY const std::string& Name() const { return _name; }
    ZQ_PROPERTY void SetName(std::string name) { _name = std::move(name); }
    ZQ_PROPERTY Engine::Ref<UIPanel> uiPanel() const { return _uiPanel.Lock(); }
    ZQ_PROPERTY bool isFakeHide() const { return _isFakeHide; }

    /// Where a layout goes that is shown without a stack: the application-wide stack for a system dialog,
    /// else the current stage's. The stage runner and the system object set it; none shows nothing.
    static inline Engine::Delegate<Engine::Ref<PopManager>(bool), struct PopStackForTag> StackFor;

    /// Makes a layout for a panel of the type, gives it its panel and shows it.
    static Engine::Ref<PopLayout> show(const Engine::Type& panelType, bool mode, bool isSystemDialog);
    /// In the stack that `StackFor` names.
    void show();
    /// Makes its panel first when it names a template and has none. A disposed layout is not stacked.
    void show(const Engine::Ref<PopManager>& stack);
    /// Makes the layout object under the stack's root, hidden until the template has loaded, and a panel of
    /// the type on it that loads what the descriptor names.
    Engine::Ref<UIPanel> setContent(const Engine::Type& panelType,
                                    const Engine::Ref<PanelDescriptor>& descriptor,
                                    const Engine::Ref<PopManager>& stack);
    /// Leaves the stack, releases what it loaded and runs `DisposeCallback` once; a dispose from inside its
    /// own callbacks does not start over. An error that `DisposeCallback` throws reaches the caller once the
    /// layout is disposed.
    void Dispose() override;
    /// A press outside its template.
    virtual void DisposeOutTouch() { Dispose(); }
    /// Runs at once when it has loaded already.
    virtual void AddNotifyLoadedCB(const Engine::Action& callback);
    virtual void NotifyLoaded();
    /// A component on its template that belongs to it.
    Engine::Ref<Engine::Component> AddScript(const Engine::Type& type);
    Engine::Ref<Engine::Component> GetScript(const Engine::Type& type) const;
    /// Puts the layout object at that place among the root's children, past the blur object.
    void SetLayoutSiblingIndex(int index);
    void OnZOrderChanged(bool isTop);

    /// The stack hides it without removing it: its panel hides, once.
    void OnFakeHide();
    /// The reverse of `OnFakeHide`; nothing when it is not hidden.
    void OnFakeShow();

protected:
    Engine::Weak<PopManager> _motherContainer;
    Engine::Weak<UIPanel> _uiPanel;
    Engine::Weak<PopLayoutHolder> _holder;
    std::vector<Engine::Action> _loadedCallback;
    bool _isInited = false;

private:
    void init(bool mode, bool isSystemDialog);
    void OnPanelLoaded(const Engine::Ref<UIPanel>& panel, const Engine::Ref<Engine::SceneObject>& instance);
    void OnPanelLoadError();
    /// False when the callback threw, which it reports.
    bool Guarded(const Engine::Action& callback, const std::string& operation);

    bool _disposing = false;

    std::optional<ReleaseList> _autoReleaseList;
    bool _disposeWhenEsc = false;
    float _depth = 0;
    bool _hideWhenNewDialog = true;
    bool _isSystemDialog = false;
    bool _isBlurBackGround = true;
    bool _isAlphaMask = true;
    float _alphaMask = 0.6f;
    bool _isWaiting = false;
    Engine::Action _disposeCallback;
    Engine::Action _onHideCB;
    Engine::Action _onShowCB;
    std::string _name;
    bool _isFakeHide = false;
};

} // namespace ZqFrame
