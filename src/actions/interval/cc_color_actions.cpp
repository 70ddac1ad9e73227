/*
 * Fades and tints work out a colour node's opacity or colour from the run's time and write it at
 * each update. Those that depend on the node's current value note it at the start and interpolate
 * from that note, so changes made by anything else in between are overwritten. A node without the
 * colour interface is skipped at both steps.
 */
#include "actions/interval/cc_color_actions.h"

#include "actions/base/kit_numbers.h"
#include "actions/nodes/cc_node_rgba.h"

namespace ZqAction {

using Detail::ToByte;
using Engine::Ref;

namespace {

// Null for a node that lacks the colour interface and also for a null node, so callers need just
// one check.
ICCRGBAProtocol* ColourOf(CCNode* node) {
    return dynamic_cast<ICCRGBAProtocol*>(node);
}

std::uint8_t Between(std::uint8_t from, std::uint8_t to, float time) {
    // The difference is taken as an int so that it can be negative: from 200 to 100 at time 0.5
    // gives 200 - 50 = 150.
    return ToByte(static_cast<float>(from) + static_cast<float>(static_cast<int>(to) - from) * time);
}

} // namespace

void CCFadeIn::Update(float time) {
    if (ICCRGBAProtocol* colour = ColourOf(TargetNode())) {
        // Ignores the opacity the node had, so a half-opaque node drops to 0 at time 0.
        colour->SetOpacity(ToByte(time * 255));
    }
}

Ref<CCFiniteTimeAction> CCFadeIn::Reverse() {
    return Engine::New<CCFadeOut>(m_fDuration);
}

void CCFadeOut::Update(float time) {
    if (ICCRGBAProtocol* colour = ColourOf(TargetNode())) {
        colour->SetOpacity(ToByte((1 - time) * 255));
    }
}

Ref<CCFiniteTimeAction> CCFadeOut::Reverse() {
    return Engine::New<CCFadeIn>(m_fDuration);
}

void CCFadeTo::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    if (const ICCRGBAProtocol* colour = ColourOf(target.Get())) {
        m_fromOpacity = colour->Opacity();
    }
}

void CCFadeTo::Update(float time) {
    if (ICCRGBAProtocol* colour = ColourOf(TargetNode())) {
        colour->SetOpacity(Between(m_fromOpacity, m_toOpacity, time));
    }
}

void CCTintTo::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    if (const ICCRGBAProtocol* colour = ColourOf(target.Get())) {
        m_from = colour->Color();
    }
}

void CCTintTo::Update(float time) {
    if (ICCRGBAProtocol* colour = ColourOf(TargetNode())) {
        colour->SetColor({Between(m_from.R, m_to.R, time), Between(m_from.G, m_to.G, time),
                          Between(m_from.B, m_to.B, time)});
    }
}

void CCTintBy::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInterval::StartWithTarget(target);
    if (const ICCRGBAProtocol* colour = ColourOf(target.Get())) {
        const CCColor3B from = colour->Color();
        m_fromR = from.R;
        m_fromG = from.G;
        m_fromB = from.B;
    }
}

void CCTintBy::Update(float time) {
    if (ICCRGBAProtocol* colour = ColourOf(TargetNode())) {
        // With a start of 250 and a change of 20, the end value 270 wraps to 14.
        colour->SetColor({ToByte(m_fromR + m_deltaR * time), ToByte(m_fromG + m_deltaG * time),
                          ToByte(m_fromB + m_deltaB * time)});
    }
}

Ref<CCFiniteTimeAction> CCTintBy::Reverse() {
    return Engine::New<CCTintBy>(m_fDuration, static_cast<std::int16_t>(-m_deltaR),
                                 static_cast<std::int16_t>(-m_deltaG), static_cast<std::int16_t>(-m_deltaB));
}

} // namespace ZqAction
