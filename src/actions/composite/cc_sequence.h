#pragma once

#include "actions/base/cc_action.h"
#include "runtime/containers.h"

#include <array>
#include <vector>

namespace ZqAction {

/// Runs two actions one after the other. A list of more leans to the left: (a, b, c) is ((a, b), c).
class ZQ_CLASS CCSequence : public CCActionInterval {
public:
    CCSequence(const Engine::Ref<CCFiniteTimeAction>& one, const Engine::Ref<CCFiniteTimeAction>& two) {
        Assign(one, two);
    }
    CCSequence(const Engine::Ref<CCFiniteTimeAction>& a, const Engine::Ref<CCFiniteTimeAction>& b,
               const Engine::Ref<CCFiniteTimeAction>& c);
    /// Throws `RangeError` for an empty list; a single action gets a `CCExtraAction` after it.
    explicit CCSequence(const std::vector<Engine::Ref<CCFiniteTimeAction>>& actions);

    /// Refuses an action that runs this one.
    bool InitOneTwo(const Engine::Ref<CCFiniteTimeAction>& one, const Engine::Ref<CCFiniteTimeAction>& two);

    /// Never while a `CCRepeatForever` child runs.
    bool IsDone() const override;
    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Stop() override;
    /// A current `CCRepeatForever` child gets the frame time itself, and the sequence's time stands still.
    void Step(float dt) override;
    void Update(float time) override;
    /// The reverses of both, the second first.
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

    void ReleaseTarget() override;
    ZQ_NATIVE bool Holds(const CCAction& action) const override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;

private:
    /// `InitOneTwo` for actions that cannot run this one, as in a new sequence.
    void Assign(const Engine::Ref<CCFiniteTimeAction>& one, const Engine::Ref<CCFiniteTimeAction>& two);

    int m_last = -1;
    std::array<Engine::Ref<CCFiniteTimeAction>, 2> m_pActions;
    float m_split = 0;
    bool _HasInfiniteAction = false;
};

/// Runs two actions at the same time; the shorter one is padded with a delay. A list leans to the left.
class ZQ_CLASS CCSpawn : public CCActionInterval {
public:
    CCSpawn(const Engine::Ref<CCFiniteTimeAction>& one, const Engine::Ref<CCFiniteTimeAction>& two) {
        Assign(one, two);
    }
    /// Takes a script's remaining arguments. Throws `RangeError` for an empty list.
    explicit CCSpawn(const Engine::Params<Engine::Ref<CCFiniteTimeAction>>& actions);

    /// Refuses an action that runs this one.
    bool InitOneTwo(const Engine::Ref<CCFiniteTimeAction>& one, const Engine::Ref<CCFiniteTimeAction>& two);

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Stop() override;
    void Update(float time) override;
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

    void ReleaseTarget() override;
    ZQ_NATIVE bool Holds(const CCAction& action) const override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;

private:
    /// `InitOneTwo` for actions that cannot run this one, as in a new spawn.
    void Assign(const Engine::Ref<CCFiniteTimeAction>& one, const Engine::Ref<CCFiniteTimeAction>& two);

    Engine::Ref<CCFiniteTimeAction> m_pOne;
    Engine::Ref<CCFiniteTimeAction> m_pTwo;
};

/// Runs any number of actions at the same time; shorter ones are padded with delays.
class ZQ_CLASS CCParallel : public CCActionInterval {
public:
    /// Must not be run.
    CCParallel() = default;
    explicit CCParallel(std::vector<Engine::Ref<CCFiniteTimeAction>> actions);

    ZQ_PROPERTY const std::vector<Engine::Ref<CCFiniteTimeAction>>& Actions() const { return m_pActions; }

    void StartWithTarget(const Engine::Ref<CCNode>& target) override;
    void Stop() override;
    void Update(float time) override;
    Engine::Ref<CCFiniteTimeAction> Reverse() override;

    void ReleaseTarget() override;
    ZQ_NATIVE bool Holds(const CCAction& action) const override;

protected:
    Engine::Ref<CCAction> CopyInto(const Engine::Ref<CCAction>& zone) const override;

private:
    std::vector<Engine::Ref<CCFiniteTimeAction>> m_pActions;
};

} // namespace ZqAction
