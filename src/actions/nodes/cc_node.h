#pragma once

#include "actions/base/cc_action_manager.h"
#include "actions/geometry/cc_affine_transform.h"
#include "actions/nodes/target_object.h"
#include "actions/scheduling/cc_scheduler.h"

#include <climits>
#include <map>
#include <optional>

namespace ZqAction {

class CCCamera;

/// A node runs actions and schedules on the shared action manager and scheduler, and drives its bound scene
/// object through `TargetObject`. It has no parent and no children. It lives while it has actions or timers,
/// whatever its `RefCount`.
class ZQ_CLASS CCNode : public TargetObject, public ICCSelectorProtocol {
public:
    static constexpr int kCCNodeTagInvalid = -1;

    enum class CCTouchMode { AllAtOnce = 0, OneByOne = 1 };

    ZQ_TRANSIENT Engine::Ref<Engine::Object> UserObject;

    CCNode();
    ~CCNode() override;
    CCNode(const CCNode&) = delete;
    CCNode& operator=(const CCNode&) = delete;

    virtual bool Init() { return true; }
    ZQ_PROPERTY virtual bool HasFocus() const { return m_bHasFocus; }
    ZQ_PROPERTY virtual void SetHasFocus(bool focus) { m_bHasFocus = focus; }
    ZQ_PROPERTY virtual bool CanReceiveFocus() const { return Visible(); }
    ZQ_PROPERTY virtual float VertexZ() const { return m_fVertexZ; }
    ZQ_PROPERTY virtual void SetVertexZ(float z) { m_fVertexZ = z; }
    /// Always (0, 0).
    ZQ_PROPERTY virtual CCPoint AnchorPointInPoints() const { return CCPoint::Zero(); }
    virtual void ForceTransformRefresh();
    /// The per-frame update does nothing of its own.
    void Update(float dt) override;
    /// Stamps the child's order of arrival and gives it the z order.
    virtual void ReorderChild(const Engine::Ref<CCNode>& child, int z);
    /// -1 when a comes first: a lower z order, or an equal one and an earlier arrival.
    virtual int Compare(const Engine::Ref<CCNode>& a, const Engine::Ref<CCNode>& b) const;
    virtual void Draw() {}

    /// Starts the action at once; answers it.
    Engine::Ref<CCAction> RunAction(const Engine::Ref<CCAction>& action);
    void StopAllActions();
    void StopAction(const Engine::Ref<CCAction>& action);
    void StopActionByTag(int tag);
    Engine::Ref<CCAction> GetActionByTag(int tag);
    int NumberOfRunningActions();

    ZQ_PROPERTY const Engine::Ref<CCActionManager>& ActionManager() const { return m_pActionManager; }
    /// Stops the actions on the old manager first. A node always has one: none is refused.
    ZQ_PROPERTY void SetActionManager(const Engine::Ref<CCActionManager>& manager);
    ZQ_PROPERTY const Engine::Ref<CCScheduler>& Scheduler() const { return m_pScheduler; }
    /// Takes the timers off the old scheduler first. A node always has one: none is refused.
    ZQ_PROPERTY void SetScheduler(const Engine::Ref<CCScheduler>& scheduler);

    void ScheduleUpdate() { ScheduleUpdateWithPriority(0); }
    void ScheduleUpdateWithPriority(int priority);
    void UnscheduleUpdate();
    /// Every frame, for ever.
    CCTimer::Selector Schedule(const CCTimer::Selector& selector);
    CCTimer::Selector Schedule(const CCTimer::Selector& selector, float interval);
    /// Null when the selector was scheduled already; its period then changes.
    CCTimer::Selector Schedule(const CCTimer::Selector& selector, float interval, std::uint32_t repeat,
                               float delay);
    CCTimer::Selector ScheduleOnce(const CCTimer::Selector& selector, float delay);
    void Unschedule(const CCTimer::Selector& selector);
    void UnscheduleAllSelectors();
    void PauseSchedulerAndActions();
    void ResumeSchedulerAndActions();
    void Cleanup();
    /// Takes its timers and actions off and marks it disposed. The scene object is left alone.
    void Dispose() override;
    void RemoveFromParent() {}
    void RemoveFromParentAndCleanup(bool /*cleanup*/) {}

    ZQ_PROPERTY int ZOrder() const { return m_nZOrder; }
    ZQ_PROPERTY void SetZOrder(int z) { m_nZOrder = z; }
    void ChangedChildTag(const Engine::Ref<CCNode>& child, int oldTag, int newTag);
    Engine::Ref<CCNode> GetChildByTag(int tag) const;

    ZQ_PROPERTY bool IsRunning() const { return m_bRunning; }
    ZQ_PROPERTY std::uint32_t OrderOfArrival() const { return m_uOrderOfArrival; }
    ZQ_PROPERTY int LocalMaxZForChildren() const { return m_LocalMaxZOrder; }
    ZQ_PROPERTY int LocalMInZForChildren() const { return m_LocalMinZOrder; }
    ZQ_PROPERTY const Engine::Ref<Engine::Object>& UserData() const { return m_pUserData; }
    ZQ_PROPERTY void SetUserData(Engine::Ref<Engine::Object> data) { m_pUserData = std::move(data); }
    ZQ_PROPERTY const std::string& Name() const { return m_sName; }
    ZQ_PROPERTY void SetName(std::string name) { m_sName = std::move(name); }
    /// None unless set; the camera actions need one.
    ZQ_PROPERTY const Engine::Ref<CCCamera>& Camera() const { return m_pCamera; }
    ZQ_PROPERTY void SetCamera(Engine::Ref<CCCamera> camera);
    ZQ_PROPERTY int Tag() const { return m_nTag; }
    ZQ_PROPERTY void SetTag(int tag) { m_nTag = tag; }

    ZQ_PROPERTY const CCAffineTransform& AdditionalTransform() const { return m_sAdditionalTransform; }
    ZQ_PROPERTY void SetAdditionalTransform(const CCAffineTransform& transform);
    void SetTransform(const CCAffineTransform& transform);
    /// The transform that `SetTransform` last gave; setting it is `SetTransform`.
    ZQ_PROPERTY ZQ_NAME("m_sTransform") const CCAffineTransform& StoredTransform() const { return m_sTransform; }
    ZQ_PROPERTY ZQ_NAME("m_sTransform") void SetStoredTransform(const CCAffineTransform& transform) {
        SetTransform(transform);
    }

private:
    static inline std::uint32_t s_globalOrderOfArrival = 1;

    CCAffineTransform m_sTransform;
    CCAffineTransform m_sInverse;
    CCAffineTransform m_sAdditionalTransform;
    bool m_bTransformIsDirty = true;
    bool m_bInverseDirty = true;
    bool m_bAdditionalTransformDirty = true;
    bool m_bReorderChildDirty = false;
    int m_LocalMaxZOrder = INT_MIN;
    int m_LocalMinZOrder = INT_MAX;
    bool m_bRunning = true;
    float m_fVertexZ = 0;
    std::uint32_t m_uOrderOfArrival = 0;
    int m_nZOrder = 0;
    int m_nTag = kCCNodeTagInvalid;
    Engine::Ref<CCActionManager> m_pActionManager;
    std::optional<std::map<int, std::vector<Engine::Weak<CCNode>>>> m_pChildrenByTag;
    Engine::Ref<CCScheduler> m_pScheduler;
    Engine::Ref<Engine::Object> m_pUserData;
    bool m_bHasFocus = false;
    std::string m_sName;
    Engine::Ref<CCCamera> m_pCamera;
};

} // namespace ZqAction
