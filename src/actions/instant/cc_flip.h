#pragma once

#include "actions/base/cc_action.h"

namespace ZqAction {

/// Sets a sprite node's horizontal flip when started; other nodes refuse it.
class ZQ_CLASS CCFlipX : public CCActionInstant {
public:
    CCFlipX() = default;
    explicit CCFlipX(bool flag) { InitWithFlipX(flag); }

    virtual bool InitWithFlipX(bool flag) {
        m_bFlipX = flag;
        return true;
    }
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    /// The opposite flip.
    Engine::Ref<CCFiniteTimeAction> Reverse() override { return Engine::New<CCFlipX>(!m_bFlipX); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    bool m_bFlipX = false;
};

/// Sets a sprite node's vertical flip when started; other nodes refuse it.
class ZQ_CLASS CCFlipY : public CCActionInstant {
public:
    CCFlipY() = default;
    explicit CCFlipY(bool flag) { InitWithFlipY(flag); }

    virtual bool InitWithFlipY(bool flag) {
        m_bFlipY = flag;
        return true;
    }
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    Engine::Ref<CCFiniteTimeAction> Reverse() override { return Engine::New<CCFlipY>(!m_bFlipY); }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    bool m_bFlipY = false;
};

} // namespace ZqAction
