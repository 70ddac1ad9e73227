/*
 * Starting a flip action writes its stored flag to the sprite as an absolute value, so running it
 * twice changes nothing more.
 */
#include "actions/instant/cc_flip.h"

#include "actions/nodes/cc_node_rgba.h"

namespace ZqAction {
namespace {

CCSprite& SpriteOf(const Engine::Ref<CCNode>& target) {
    auto* sprite = dynamic_cast<CCSprite*>(target.Get());
    // The base start has already run when a node of another type throws here.
    if (!sprite) {
        throw Engine::InvalidOperationError("FlipX and FlipY actions only work on CCSprite instances.");
    }
    return *sprite;
}

} // namespace

void CCFlipX::StartWithTarget(const Engine::Ref<CCNode>& target) {
    CCActionInstant::StartWithTarget(target);
    SpriteOf(target).SetFlipX(m_bFlipX);
}

void CCFlipY::StartWithTarget(const Engine::Ref<CCNode>& target) {
    CCActionInstant::StartWithTarget(target);
    SpriteOf(target).SetFlipY(m_bFlipY);
}

} // namespace ZqAction
