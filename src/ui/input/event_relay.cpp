#include "ui/input/event_relay.h"

#include <algorithm>

namespace ZqFrame {

namespace {

/// The objects and components reached in the hand-on under way, held until it ends. The event system runs
/// on the main thread only.
std::vector<Engine::Ref<Engine::SceneMember>>& Reached() {
    static std::vector<Engine::Ref<Engine::SceneMember>> reached;
    return reached;
}

bool& IsOpen() {
    static bool isOpen = false;
    return isOpen;
}

bool Holds(const Engine::SceneMember& member) {
    return std::ranges::any_of(Reached(), [&](const auto& other) { return other.Get() == &member; });
}

} // namespace

EventRelay::EventRelay(Engine::SceneObject& relay) : _opened(!IsOpen()) {
    IsOpen() = true;
    Reach(Engine::Ref<Engine::SceneObject>(&relay));
}

EventRelay::~EventRelay() {
    if (_opened) {
        IsOpen() = false;
        Reached().clear();
    }
}

bool EventRelay::HadAlone(const Engine::Component& component) {
    return Holds(component);
}

bool EventRelay::Reach(const Engine::Ref<Engine::SceneObject>& object) {
    if (Holds(*object)) {
        return false;
    }
    Reached().push_back(object);
    return true;
}

bool EventRelay::Reach(const Engine::Ref<Engine::Component>& component) {
    if (Holds(*component) || Holds(component->sceneObject())) {
        return false;
    }
    Reached().push_back(component);
    return true;
}

} // namespace ZqFrame
