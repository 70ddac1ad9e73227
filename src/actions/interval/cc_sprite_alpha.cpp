/*
 * Sets the renderer's alpha by linear interpolation, and does nothing without a target node or
 * renderer.
 */
#include "actions/interval/cc_sprite_alpha.h"

namespace ZqAction {

void CCActionSpriteAlpha::Update(float time) {
    Engine::SpriteRenderer* renderer = mRender.Get();
    if (!TargetNode() || !renderer) {
        return;
    }
    renderer->SetColor(renderer->GetColor().WithAlpha(mFrom + (mTo - mFrom) * time));
}

} // namespace ZqAction
