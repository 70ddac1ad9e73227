/*
 * Finds, adds and removes pointer listeners on scene objects by their runtime type, and reports
 * the screen size with a fallback. Registration goes through `AddEventListener`, which reuses a
 * listener of that type already on the object, so several callbacks share one component and one
 * scroll view. The other listener operations look the component up again at each call and do
 * nothing when the object or the component is absent.
 */
#include "ui/base/ui_event_listener_mgr.h"

#include "host/screen.h"
#include "runtime/errors.h"

namespace ZqFrame {
namespace {

constexpr float FallbackWidth = 1920;
constexpr float FallbackHeight = 1080;

Engine::Ref<PointerEventListener> ListenerOn(const Engine::Type& type,
                                             const Engine::Ref<Engine::SceneObject>& obj) {
    // Empty when the object is null, when it has no such component, and when the component is
    // outside the listener family.
    return obj ? obj->GetComponent(type).As<PointerEventListener>() : nullptr;
}

} // namespace

float UIEventListenerMgr::ScreenWidth() {
    _screenWidth = static_cast<float>(Engine::Screen::Width());
    if (_screenWidth == 0) {
        _screenWidth = FallbackWidth;
    }
    return _screenWidth;
}

float UIEventListenerMgr::ScreenHeight() {
    _screenHeight = static_cast<float>(Engine::Screen::Height());
    if (_screenHeight == 0) {
        _screenHeight = FallbackHeight;
    }
    return _screenHeight;
}

Engine::Ref<PointerEventListener>
UIEventListenerMgr::AddEventListener(const Engine::Type& type, const Engine::Ref<Engine::SceneObject>& obj) {
    if (!obj) {
        return nullptr;
    }
    // A null object has already returned above, so a wrong type throws only when there is an
    // object to put it on.
    if (!type.IsA(Engine::TypeOf<PointerEventListener>())) {
        throw Engine::ArgumentError("not a pointer listener: " + type.FullName());
    }
    const Engine::Ref<PointerEventListener> existing = ListenerOn(type, obj);
    return existing ? existing : obj->AddComponent(type).As<PointerEventListener>();
}

Engine::Ref<PointerEventListener> UIEventListenerMgr::RegisterEventListener(
    const Engine::Type& type, const Engine::Ref<Engine::SceneObject>& obj, const EventListenerDeleg& callback,
    const Engine::Ref<Engine::ScrollRect>& scrollRect) {
    const Engine::Ref<PointerEventListener> listener = AddEventListener(type, obj);
    if (!listener) {
        return nullptr;
    }
    // Without a scroll view, the one from an earlier registration stays in place.
    if (scrollRect) {
        listener->SetScrollRect(scrollRect);
    }
    // Appended at every call, so registering the same callback twice makes it run twice for one
    // event.
    listener->AddEventCBFunc(callback);
    return listener;
}

void UIEventListenerMgr::SetEnableEventListener(const Engine::Type& type,
                                                const Engine::Ref<Engine::SceneObject>& obj, bool enable) {
    // Looked up as a plain component, so a type outside the listener family works too, as long as
    // it is a `Behaviour`.
    if (const Engine::Ref<Engine::Component> listener = obj ? obj->GetComponent(type) : nullptr) {
        if (const Engine::Ref<Engine::Behaviour> behaviour = listener.As<Engine::Behaviour>()) {
            behaviour->SetEnabled(enable);
        }
    }
}

void UIEventListenerMgr::RemoveEventListener(const Engine::Type& type,
                                             const Engine::Ref<Engine::SceneObject>& obj) {
    if (const Engine::Ref<Engine::Component> listener = obj ? obj->GetComponent(type) : nullptr) {
        Engine::DestroyImmediate(listener);
    }
}

void UIEventListenerMgr::ClearEventCallBack(const Engine::Type& type,
                                            const Engine::Ref<Engine::SceneObject>& obj) {
    if (const Engine::Ref<PointerEventListener> listener = ListenerOn(type, obj)) {
        listener->RemoveEventALLCBF();
    }
}

void UIEventListenerMgr::ClearAllEventListener(const Engine::Ref<Engine::SceneObject>& obj) {
    if (!obj) {
        return;
    }
    for (const Engine::Ref<PointerEventListener>& listener : obj->GetComponents<PointerEventListener>()) {
        Engine::DestroyImmediate(listener);
    }
}

} // namespace ZqFrame
