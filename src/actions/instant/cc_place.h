#pragma once

#include "actions/base/cc_action.h"
#include "actions/geometry/cc_geometry.h"

namespace ZqAction {

/// Puts the node at a position when started.
class ZQ_CLASS CCPlace : public CCActionInstant {
public:
    CCPlace() = default;
    explicit CCPlace(const CCPoint& pos) { InitWithPosition(pos); }

    virtual bool InitWithPosition(const CCPoint& pos) {
        m_tPosition = pos;
        return true;
    }
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    CCPoint m_tPosition;
};

/// Does nothing: `CCRemoveSelf` would take the node from its parent, and nodes have none.
class ZQ_CLASS CCRemoveSelf : public CCActionInstant {
public:
    CCRemoveSelf() = default;
    explicit CCRemoveSelf(bool cleanup) : m_bIsNeedCleanUp(cleanup) {}

    bool Init(bool cleanup) {
        m_bIsNeedCleanUp = cleanup;
        return true;
    }
    void Update(float time) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    bool m_bIsNeedCleanUp = true;
};

/// The zero-time filler that a list of one action gets as its second.
class ZQ_CLASS CCExtraAction : public CCFiniteTimeAction {
public:
    bool IsDone() const override { return true; }
    void Step(float /*dt*/) override {}
    void Update(float /*time*/) override {}
    Engine::Ref<CCFiniteTimeAction> Reverse() override { return Engine::New<CCExtraAction>(); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& /*zone*/) const override {
        return Engine::New<CCExtraAction>();
    }
};

} // namespace ZqAction
