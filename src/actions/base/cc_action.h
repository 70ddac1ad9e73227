#pragma once

#include "actions/base/cc_copyable.h"
#include "actions/base/prefetch.h"
#include "runtime/errors.h"

#include <memory>
#include <vector>

namespace ZqAction {

class CCNode;

/// The root of the action tree. An action is started on a node, stepped once a frame by the action manager
/// while it is not done, and then stopped.
///
/// An action holds its node while it runs. Stopping it, or taking it off the action manager, lets the node
/// go, so that an action kept after it ended does not keep its node, nor the node it.
class ZQ_CLASS alignas(64) CCAction : public Engine::Object, public ICCCopyable {
public:
    static constexpr int kInvalidTag = -1;

    CCAction() = default;

    ZQ_PROPERTY const Engine::Ref<CCNode>& Target() const { return _target; }
    ZQ_PROPERTY void SetTarget(const Engine::Ref<CCNode>& target) { _target = target; }
    ZQ_PROPERTY Engine::Ref<CCNode> OriginalTarget() const { return _originalTarget.Lock(); }
    ZQ_PROPERTY int Tag() const { return m_nTag; }
    ZQ_PROPERTY void SetTag(int tag) { m_nTag = tag; }

    /// A new action with the same settings, not started.
    Engine::Ref<CCAction> Copy();
    Engine::Ref<Engine::Object> Copy(const Engine::Ref<ICCCopyable>& zone) final;

    ZQ_PROPERTY virtual bool IsDone() const { return true; }
    virtual void StartWithTarget(const Engine::Ref<CCNode>& target);
    /// Ends the run. The original target stays.
    virtual void Stop() { _target = nullptr; }
    virtual void Step(float /*dt*/) {}
    /// `time` runs from 0 to 1 over the action.
    virtual void Update(float /*time*/) {}

    /// The node being acted on, while the action runs. Null otherwise.
    ZQ_NATIVE CCNode* TargetNode() const { return _target.Stored(); }

    /// Asks the processor for what the next step will read, for the action manager's pass over many nodes.
    ZQ_NATIVE virtual void Prefetch() const {}

    /// Lets go of the node without stopping, for an action that is taken off before it ends. Actions that
    /// hold others pass it on.
    ZQ_NATIVE virtual void ReleaseTarget() { _target = nullptr; }

    /// Whether `action` is among the actions that this one runs, at any depth. Actions that hold others
    /// answer for them.
    ZQ_NATIVE virtual bool Holds(const CCAction& /*action*/) const { return false; }

protected:
    /// The copy into `zone`, or a new one when `zone` is empty. Each class that has settings overrides it.
    virtual Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const;

    /// The common form of `CopyInto`: a new action with this action's settings, or those settings assigned to
    /// `zone`, which must be a `Self`. With `nullOnMismatch`, a zone of another class gives null, else it
    /// throws `InvalidCastError`.
    ///
    /// The copy keeps its own place in the trees: the actions that hold it stay its holders, and a copy made
    /// anew has none. One that holds deeper actions than `zone` did is refused as `NestAbove` refuses.
    template <class Self>
    static Engine::Ref<CCAction> CopyAs(const Self& self, const Engine::Ref<CCAction>& zone,
                                        bool nullOnMismatch = false) {
        if (!zone) {
            const Engine::Ref<Self> copy = Engine::New<Self>(self);
            static_cast<CCAction&>(*copy).Rewind();
            return copy;
        }
        Self* into = dynamic_cast<Self*>(zone.Stored());
        if (!into) {
            if (nullOnMismatch) {
                return nullptr;
            }
            throw Engine::InvalidCastError("An action can only be copied into one of its own class.");
        }
        CCAction& filled = *into;
        filled.Deepen(static_cast<const CCAction&>(self)._nesting);
        const int nesting = filled._nesting;
        *into = self;
        filled._nesting = nesting;
        filled.Rewind();
        return zone;
    }

    /// Makes a copied-into action ready to start.
    virtual void Rewind() {}

    /// Whether `held` is `action` or runs it.
    static bool Reaches(const CCAction* held, const CCAction& action) {
        return held && (held == &action || held->Holds(action));
    }
    /// Refuses an inner action that is this one or runs it, since this action would then run itself without
    /// end, and one that would nest the tree too deep (below).
    void CheckInner(const CCAction* inner);
    /// Puts this action a level above `inner`, which it runs. A tree deeper than the kit allows is refused
    /// with `RangeError`, since every step goes down the whole tree on the stack: the levels are counted
    /// through every action that holds this one, so a held action may take deeper actions as long as each
    /// tree that it sits in stays within the limit.
    void NestAbove(const CCAction* inner);

    int m_nTag = kInvalidTag;

private:
    /// Makes this action count at least `levels` below it, and the actions that hold it one more each, up
    /// through every tree that it sits in. Refused with `RangeError`, changing nothing, when an action would
    /// then count more than the kit allows.
    void Deepen(int levels);

    /// Levels of actions below this one. It never shrinks: an action that was let go still counts.
    int _nesting = 0;
    /// The actions that were given an action to run, made when the first takes it; those that no longer reach
    /// it are passed over. A copy of an action is held by none of them, and one that is copied into keeps its
    /// own. One pointer, so that an action still fits its cache lines.
    struct Holders {
        Holders() = default;
        Holders(const Holders&) {}
        Holders& operator=(const Holders&) { return *this; }

        std::unique_ptr<std::vector<Engine::Weak<CCAction>>> list;
    };

    mutable Holders _holders;
    Engine::Weak<CCNode> _originalTarget;
    Engine::Ref<CCNode> _target;
};

/// An action with a duration in seconds.
class ZQ_CLASS CCFiniteTimeAction : public CCAction {
public:
    ZQ_NATIVE CCFiniteTimeAction() = default;

    ZQ_PROPERTY float Duration() const { return m_fDuration; }
    ZQ_PROPERTY void SetDuration(float duration) { m_fDuration = duration; }

    /// An action that plays this one backwards; null where there is none.
    virtual Engine::Ref<CCFiniteTimeAction> Reverse() { return nullptr; }

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

    float m_fDuration = 0;
};

/// An action that turns frame time into a fraction from 0 to 1 of its duration.
class ZQ_CLASS CCActionInterval : public CCFiniteTimeAction {
public:
    ZQ_NATIVE CCActionInterval() = default;
    explicit CCActionInterval(float d) { InitWithDuration(d); }

    ZQ_PROPERTY float Elapsed() const { return m_elapsed; }
    /// A duration of 0 becomes `CCMacros.FLT_EPSILON`.
    bool InitWithDuration(float d);

    bool IsDone() const override { return m_elapsed >= m_fDuration; }
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    /// The first step after a start drops its time; every step ends in one `Update`.
    void Step(float dt) override;
    /// Throws: a plain interval action has no reverse.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

    ZQ_PROPERTY virtual float AmplitudeRate() const { return 0; }
    ZQ_PROPERTY virtual void SetAmplitudeRate(float /*rate*/) {}

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
    void Rewind() override { InitWithDuration(m_fDuration); }

    bool m_bFirstTick = false;
    float m_elapsed = 0;
};

/// An action that completes in one step.
class ZQ_CLASS CCActionInstant : public CCFiniteTimeAction {
public:
    CCActionInstant() = default;

    void Step(float /*dt*/) override { Update(1); }
    /// A copy.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }
};

/// The action as a `T`, for copies and reverses of a known class.
template <class T>
Engine::Ref<T> As(const Engine::Ref<CCAction>& action) {
    return action.template As<T>();
}

} // namespace ZqAction
