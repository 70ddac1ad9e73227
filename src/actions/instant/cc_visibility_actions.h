#pragma once

#include "actions/base/cc_action.h"

namespace ZqAction {

/// Shows the node's object when started.
class ZQ_CLASS CCShow : public CCActionInstant {
public:
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    /// A `CCHide`.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

/// Hides the node's object when started.
class ZQ_CLASS CCHide : public CCActionInstant {
public:
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    /// A `CCShow`.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

/// Flips the node's cached visibility when started.
class ZQ_CLASS CCToggleVisibility : public CCActionInstant {
public:
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

} // namespace ZqAction
