#pragma once

#include "actions/driver/zq_action_behaviour.h"
#include "actions/nodes/cc_node_rgba.h"
#include "support/engine_test.h"

#include <string>
#include <vector>

namespace Testing {

/// The real frame loop with the action driver on an object, and a node bound to a scene object.
class ActionTest : public EngineTest {
protected:
    ActionTest();

    /// The x of the bound object's local position after each of `count` frames.
    std::vector<float> TraceX(int count);

    Engine::Ref<ZqAction::ZqActionBehaviour> driver;
    Engine::Ref<Engine::SceneObject> object;
    Engine::Ref<ZqAction::CCNodeRGBA> node;
};

/// An interval action that writes what it is told to `calls`.
class Recorder : public ZqAction::CCActionInterval {
public:
    explicit Recorder(float duration, std::string name = "r")
        : CCActionInterval(duration), _name(std::move(name)) {}

    void StartWithTarget(const Engine::Ref<ZqAction::CCNode>& target) override;
    void Stop() override;
    void Update(float time) override;

    static inline std::vector<std::string> calls;

private:
    std::string _name;
};

/// The same instant: it notes its start, update and stop.
class InstantRecorder : public ZqAction::CCActionInstant {
public:
    explicit InstantRecorder(std::string name) : _name(std::move(name)) {}

    void StartWithTarget(const Engine::Ref<ZqAction::CCNode>& target) override;
    void Stop() override;
    void Update(float time) override;

protected:
    Engine::Ref<ZqAction::CCAction> CopyInto(const Engine::Ref<ZqAction::CCAction>& zone) const override {
        return CopyAs(*this, zone);
    }

private:
    std::string _name;
};

} // namespace Testing
