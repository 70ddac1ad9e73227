/*
 * Keeps the list of hand-ons under way, which relays find by event key and share through
 * `_reached`. The relay that opened an entry removes it when destroyed; those that joined leave it
 * open.
 */
#include "ui/input/event_relay.h"

#include <algorithm>

namespace ZqFrame {

std::vector<std::shared_ptr<EventRelay::Reached>>& EventRelay::Open() {
    static std::vector<std::shared_ptr<Reached>> open;
    return open;
}

EventRelay::EventRelay(Engine::SceneObject& relay, Key key) {
    auto& open = Open();
    // A pointer-up and a click with the same data differ in kind, so they do not join each other.
    const auto same = std::ranges::find(open, key, [](const auto& reached) { return reached->key; });
    if (same != open.end()) {
        _reached = *same;
    } else {
        _reached = std::make_shared<Reached>(Reached{key, {}});
        _opened = true;
        open.push_back(_reached);
    }
    Reach(Engine::Ref<Engine::SceneObject>(&relay));
}

EventRelay::~EventRelay() {
    if (_opened) {
        std::erase(Open(), _reached);
    }
}

bool EventRelay::Holds(const Engine::SceneMember& member) const {
    return std::ranges::any_of(_reached->members, [&](const auto& other) { return other.Get() == &member; });
}

bool EventRelay::Reach(const Engine::Ref<Engine::SceneObject>& object) {
    if (Holds(*object)) {
        return false;
    }
    // The stored reference keeps the object alive, so no new object can take its address during
    // the hand-on and pass for reached.
    _reached->members.push_back(object);
    return true;
}

// A reached object covers its components, but a reached component does not cover its object.
bool EventRelay::Reach(const Engine::Ref<Engine::Component>& component) {
    if (Holds(*component) || Holds(component->sceneObject())) {
        return false;
    }
    _reached->members.push_back(component);
    return true;
}

} // namespace ZqFrame
