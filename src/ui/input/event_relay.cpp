#include "ui/input/event_relay.h"

#include <algorithm>

namespace ZqFrame {

namespace {

/// The objects reached in the hand-on under way, held until it ends. The event system runs on the main
/// thread only.
std::vector<Engine::Ref<Engine::SceneObject>>& Reached() {
    static std::vector<Engine::Ref<Engine::SceneObject>> reached;
    return reached;
}

bool& IsOpen() {
    static bool isOpen = false;
    return isOpen;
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

bool EventRelay::Reach(const Engine::Ref<Engine::SceneObject>& object) {
    std::vector<Engine::Ref<Engine::SceneObject>>& reached = Reached();
    if (std::ranges::any_of(reached, [&](const auto& other) { return other.Get() == object.Get(); })) {
        return false;
    }
    reached.push_back(object);
    return true;
}

} // namespace ZqFrame
