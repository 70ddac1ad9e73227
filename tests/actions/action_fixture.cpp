/*
 * Sets up the driver, scene object and bound node that action tests share, and logs what actions
 * are told. Both recorder types write to the one list `Recorder::calls`, so their entries show the
 * order across actions.
 */
#include "actions/action_fixture.h"

#include "runtime/format.h"

namespace Testing {

using namespace Engine;
using namespace ZqAction;

ActionTest::ActionTest()
    : driver(Spawn<ZqActionBehaviour>("System")), object(New<SceneObject>("Dice")), node(New<CCNodeRGBA>()) {
    // The list is static and outlives a test, so it is emptied before each one.
    Recorder::calls.clear();
    node->CombineGameObject(object);
}

std::vector<float> ActionTest::TraceX(int count) {
    std::vector<float> trace;
    for (int i = 0; i < count; ++i) {
        RunFrames();
        trace.push_back(object->transform().LocalPosition().x);
    }
    return trace;
}

void Recorder::StartWithTarget(const Ref<CCNode>& target) {
    // The base goes first, so a start that throws there leaves no entry.
    CCActionInterval::StartWithTarget(target);
    calls.push_back(_name + " start");
}

void Recorder::Stop() {
    calls.push_back(_name + " stop");
    CCActionInterval::Stop();
}

void Recorder::Update(float time) {
    calls.push_back(_name + " " + Format("{0}", time));
}

void InstantRecorder::StartWithTarget(const Ref<CCNode>& target) {
    CCActionInstant::StartWithTarget(target);
    Recorder::calls.push_back(_name + " start");
}

void InstantRecorder::Stop() {
    Recorder::calls.push_back(_name + " stop");
    CCActionInstant::Stop();
}

void InstantRecorder::Update(float time) {
    Recorder::calls.push_back(_name + " " + Format("{0}", time));
}

} // namespace Testing
