#pragma once

#include "scene/transform.h"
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

    void Initialize(const Engine::Ref<Engine::Transform>& root) { _popRoot = root; }

private:
    bool _curStageShowState = true;
    Engine::Weak<Engine::Transform> _popRoot;
};

} // namespace ZqFrame
