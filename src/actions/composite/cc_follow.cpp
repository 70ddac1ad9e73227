/*
 * Moves a node against the movement of another so that the followed one appears at the middle of
 * the screen. `InitWithTarget` turns the world rectangle into limits for the moving node's
 * position, and `Step` clamps to them on each call.
 */
#include "actions/composite/cc_follow.h"

#include "actions/nodes/cc_node.h"

namespace ZqAction {

using Engine::Ref;

namespace {

constexpr float ScreenWidth = 1334;
constexpr float ScreenHeight = 750;

} // namespace

bool CCFollow::InitWithTarget(const Ref<CCNode>& followed, const CCRect& rect) {
    m_pobFollowedNode = followed;
    // A rectangle of all zeros means no boundary.
    m_bBoundarySet = rect != CCRect::Zero();
    m_bBoundaryFullyCovered = false;
    m_obFullScreenSize = {ScreenWidth, ScreenHeight};
    m_obHalfScreenSize = m_obFullScreenSize * 0.5f;
    if (!m_bBoundarySet) {
        return true;
    }
    // The limits are node positions, not world coordinates, hence the minus signs. A rectangle
    // from x = 0 with width 2000 gives left -666 and right 0.
    m_fLeftBoundary = -((rect.Origin.X + rect.Size.Width) - ScreenWidth);
    m_fRightBoundary = -rect.Origin.X;
    m_fTopBoundary = -rect.Origin.Y;
    m_fBottomBoundary = -((rect.Origin.Y + rect.Size.Height) - ScreenHeight);
    // The rectangle is narrower than the screen here. Width 1000 from x = 0 gives left 334 and
    // right 0; both become 167, which centres it.
    if (m_fRightBoundary < m_fLeftBoundary) {
        m_fRightBoundary = m_fLeftBoundary = (m_fLeftBoundary + m_fRightBoundary) / 2;
    }
    if (m_fTopBoundary < m_fBottomBoundary) {
        m_fTopBoundary = m_fBottomBoundary = (m_fTopBoundary + m_fBottomBoundary) / 2;
    }
    m_bBoundaryFullyCovered = m_fTopBoundary == m_fBottomBoundary && m_fLeftBoundary == m_fRightBoundary;
    return true;
}

bool CCFollow::IsDone() const {
    // Ends as soon as the followed node is not running, whatever time has passed.
    return !m_pobFollowedNode->IsRunning();
}

void CCFollow::Step(float /*dt*/) {
    CCNode* node = TargetNode();
    if (!node) {
        return;
    }
    const CCPoint followed = m_pobFollowedNode->Position();
    if (!m_bBoundarySet) {
        return node->SetPosition(m_obHalfScreenSize - followed);
    }
    if (m_bBoundaryFullyCovered) {
        return;
    }
    // A followed node at (1000, 400) asks for (667 - 1000, 375 - 400) = (-333, -25).
    const CCPoint wanted = m_obHalfScreenSize - followed;
    node->SetPosition(CCPoint::Clamp(wanted.X, m_fLeftBoundary, m_fRightBoundary),
                      CCPoint::Clamp(wanted.Y, m_fBottomBoundary, m_fTopBoundary));
}

Ref<CCAction> CCFollow::CopyInto(const Ref<CCAction>& zone) const {
    if (!zone) {
        return Engine::New<CCFollow>(*this);
    }
    if (!dynamic_cast<CCFollow*>(zone.Stored())) {
        throw Engine::InvalidCastError("An action can only be copied into one of its own class.");
    }
    zone->SetTag(m_nTag);
    zone->SetTarget(Target());
    return zone;
}

} // namespace ZqAction
