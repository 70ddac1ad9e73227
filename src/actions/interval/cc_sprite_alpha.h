#pragma once

#include "actions/base/cc_action.h"
#include "render/sprite_renderer.h"

namespace ZqAction {

/// Fades a sprite renderer's alpha from one value to another, while it runs on some node, which it leaves
/// alone. A renderer that has been destroyed is left alone too.
class ZQ_CLASS CCActionSpriteAlpha : public CCActionInterval {
public:
    CCActionSpriteAlpha(float duration, float from, float to,
                        const Engine::Ref<Engine::SpriteRenderer>& render)
        : CCActionInterval(duration), mFrom(from), mTo(to), mRender(render) {}

    void Update(float time) override;
    virtual bool InitWithDuration(float duration) { return CCActionInterval::InitWithDuration(duration); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

private:
    float mFrom = 0;
    float mTo = 0;
    Engine::Weak<Engine::SpriteRenderer> mRender;
};

} // namespace ZqAction
