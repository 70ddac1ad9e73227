#pragma once

#include "actions/base/cc_action.h"
#include "actions/geometry/cc_geometry.h"

namespace ZqAction {

/// Keeps its node placed so that the followed node stays in the middle of a 1334 × 750 screen, within a
/// boundary when one is given. It never ends.
class ZQ_CLASS CCFollow : public CCAction {
public:
    CCFollow(const Engine::Ref<CCNode>& followed, const CCRect& rect) { InitWithTarget(followed, rect); }

    ZQ_PROPERTY bool BoundarySet() const { return m_bBoundarySet; }
    ZQ_PROPERTY void SetBoundarySet(bool set) { m_bBoundarySet = set; }

    bool InitWithTarget(const Engine::Ref<CCNode>& followed, const CCRect& rect);

    bool IsDone() const override;
    void Step(float dt) override;

protected:
    /// Into a given follow action, only the tag and the targets.
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;

private:
    bool m_bBoundaryFullyCovered = false;
    bool m_bBoundarySet = false;
    float m_fBottomBoundary = 0;
    float m_fLeftBoundary = 0;
    float m_fRightBoundary = 0;
    float m_fTopBoundary = 0;
    CCPoint m_obFullScreenSize;
    CCPoint m_obHalfScreenSize;
    Engine::Ref<CCNode> m_pobFollowedNode;
};

} // namespace ZqAction
