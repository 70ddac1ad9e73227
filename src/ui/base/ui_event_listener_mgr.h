#pragma once

#include "reflect/type_of.h"
#include "scene/scene_object.h"
#include "ui/base/pointer_event_listener.h"

namespace ZqFrame {

/// Puts pointer listeners on objects and holds the limits that they share. Each generic operation has a
/// form that takes the listener's class, for scripts.
class ZQ_CLASS UIEventListenerMgr {
public:
    /// How long a press may last and still be a click, in seconds. Listeners copy it when they are made.
    static inline float LimitClickTime = 1;

    /// The largest move that a click tolerates, as a share of the screen's width and height. Read at every
    /// move.
    ZQ_PROPERTY static float LimitDragLenghtX() { return _limitDragLengthX; }
    ZQ_PROPERTY static void SetLimitDragLenghtX(float limit) { _limitDragLengthX = limit; }
    ZQ_PROPERTY static float LimitDragLenghtY() { return _limitDragLengthY; }
    ZQ_PROPERTY static void SetLimitDragLenghtY(float limit) { _limitDragLengthY = limit; }
    /// The screen's size now, 1920 by 1080 where the device reports 0.
    ZQ_PROPERTY static float ScreenWidth();
    ZQ_PROPERTY static float ScreenHeight();

    /// Puts the listener on the object, when it has none, and appends the callback. A scroll view given
    /// becomes the one that the listener passes drags to.
    static Engine::Ref<PointerEventListener>
    RegisterEventListener(const Engine::Type& type, const Engine::Ref<Engine::SceneObject>& obj,
                          const EventListenerDeleg& callback,
                          const Engine::Ref<Engine::ScrollRect>& scrollRect = nullptr);
    static void SetEnableEventListener(const Engine::Type& type, const Engine::Ref<Engine::SceneObject>& obj,
                                       bool enable);
    /// Destroys the listener at once.
    static void RemoveEventListener(const Engine::Type& type, const Engine::Ref<Engine::SceneObject>& obj);
    /// Empties the listener's callbacks and leaves it in place.
    static void ClearEventCallBack(const Engine::Type& type, const Engine::Ref<Engine::SceneObject>& obj);
    /// Destroys at once every listener of the `PointerEventListener` family on the object.
    static void ClearAllEventListener(const Engine::Ref<Engine::SceneObject>& obj);

    template <class T>
    static Engine::Ref<T> RegisterEventListener(const Engine::Ref<Engine::SceneObject>& obj,
                                                const EventListenerDeleg& callback,
                                                const Engine::Ref<Engine::ScrollRect>& scrollRect = nullptr) {
        return RegisterEventListener(Engine::TypeOf<T>(), obj, callback, scrollRect).template As<T>();
    }
    template <class T>
    static void SetEnableEventListener(const Engine::Ref<Engine::SceneObject>& obj, bool enable) {
        SetEnableEventListener(Engine::TypeOf<T>(), obj, enable);
    }
    template <class T>
    static void RemoveEventListener(const Engine::Ref<Engine::SceneObject>& obj) {
        RemoveEventListener(Engine::TypeOf<T>(), obj);
    }
    template <class T>
    static void ClearEventCallBack(const Engine::Ref<Engine::SceneObject>& obj) {
        ClearEventCallBack(Engine::TypeOf<T>(), obj);
    }

private:
    static Engine::Ref<PointerEventListener> AddEventListener(const Engine::Type& type,
                                                              const Engine::Ref<Engine::SceneObject>& obj);

    static inline float _limitDragLengthX = 20.0f / 1920;
    static inline float _limitDragLengthY = 15.0f / 1080;
    static inline float _screenWidth = 0;
    static inline float _screenHeight = 0;
};

} // namespace ZqFrame
