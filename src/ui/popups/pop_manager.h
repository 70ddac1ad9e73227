#pragma once

#include "input/pointer_event_data.h"
#include "scene/transform.h"
#include "ui/popups/blur_background.h"
#include "ui/popups/pop_layout.h"

namespace ZqFrame {

using PopLayoutCallback = Engine::Delegate<void(Engine::Ref<PopLayout>), struct PopLayoutCallbackTag>;

/// A stack of pop-up layouts under one root: bottom first, by ascending priority, newer above older among
/// equal priorities.
class ZQ_CLASS PopManager final : public Engine::Object {
public:
    ZQ_TRANSIENT std::vector<Engine::Ref<PopLayout>> popPanelList;
    /// A layout became the top.
    ZQ_TRANSIENT PopLayoutCallback PopToTopCallBack;
    ZQ_TRANSIENT PopLayoutCallback NotifyAddPopLayout;
    ZQ_TRANSIENT PopLayoutCallback NotifyRemovePopLayout;
    /// The last layout went.
    ZQ_TRANSIENT Engine::Action PopEmptyCallBack;
    /// Hide and show the stage behind the stack; a stage sets them once it has loaded.
    ZQ_TRANSIENT Engine::Action HideCurStageDelegate;
    ZQ_TRANSIENT Engine::Action ShowCurStageDelegate;
    /// Whether blurred backgrounds are used at all.
    bool isOpenBlur = true;

    /// Whether the stage is shown, as far as the stack knows.
    ZQ_PROPERTY bool CurStageShowState() const { return _curStageShowState; }
    /// The parent of every layout object.
    ZQ_PROPERTY Engine::Ref<Engine::Transform> PopRoot() const { return _popRoot.Lock(); }
    /// The shared blurred background; none until its template has loaded.
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> BlurBG() const { return _blurBG.Lock(); }
    ZQ_PROPERTY Engine::Ref<BlurBackground> blur() const { return _blur.Lock(); }

    /// Sets the root; with blur on, starts loading the shared blurred background once.
    void Initialize(const Engine::Ref<Engine::Transform>& root);
    /// Makes the blurred background from its template: inactive, the root's first child.
    void OnBlurPrefabLoaded(const Engine::Ref<Engine::SceneObject>& prefab);

    /// Where a layout of that priority goes: above the highest layout of a lower or equal priority.
    int PriorityToLayoutIndex(int priority) const;
    /// Inserts the layout by priority, orders and spaces it, gives it its background and tells the owner.
    Engine::Ref<PopLayout> AddPopPanel(const Engine::Ref<PopLayout>& layout);
    /// Takes the layout out, destroys its object and shows the new top; the owner hears of it in any case.
    void RemovePopPanel(const Engine::Ref<PopLayout>& layout);
    Engine::Ref<PopLayout> GetTopPopLayout() const;
    int GetPoplayoutCount() const { return static_cast<int>(popPanelList.size()); }
    int getPopCount() const { return GetPoplayoutCount(); }
    const std::vector<Engine::Ref<PopLayout>>& getPanelList() const { return popPanelList; }
    /// The first layout from the bottom of exactly that class.
    Engine::Ref<PopLayout> GetPopLayoutByType(const Engine::Type& type) const;
    Engine::Ref<PopLayout> FindFirstPopLayoutByName(const std::string& name) const;
    bool HasPopPanel(const Engine::Ref<PopLayout>& layout) const;
    /// A press outside the top layout disposes it, unless it is modal.
    void TouchOutOfBounds(const Engine::Ref<Engine::BaseEventData>& eventData);
    /// A layout has loaded: the layouts below it that hide for newer ones hide.
    void HandPreDialogState();
    /// Disposes every layout from the top down; one that fails does not stop the others.
    void RemoveAllDialog();

private:
    void CreateMaskBG(const Engine::Ref<PopLayout>& layout);
    void CreateMask(const Engine::Ref<PopLayout>& layout);
    void ResetLayoutDepth(int index);
    void OnMaskClick(const Engine::Ref<Engine::SceneObject>& target,
                     const Engine::Ref<Engine::BaseEventData>& data);
    bool IsTop(const Engine::Ref<PopLayout>& layout) const;

    bool _curStageShowState = true;
    Engine::Weak<Engine::Transform> _popRoot;
    Engine::Weak<Engine::SceneObject> _blurBG;
    Engine::Weak<BlurBackground> _blur;
    bool _blurLoading = false;
    bool _blurListens = false;
};

} // namespace ZqFrame
