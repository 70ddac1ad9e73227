/*
 * Connects a service tool to its Java library through two references, the library's singleton and
 * the engine's activity. Bridge and Context fetch them on demand for the templates Ask and Do,
 * which run an operation once what it needs is there. VisibleKeyboardHeight stands apart and uses
 * neither of the kept references.
 */
#include "platform_bridge/android/android_library.h"

#include "host/screen.h"

namespace kp {

AndroidLibrary::AndroidLibrary(std::string className, ListenerInstall listener)
    : _className(std::move(className)), _listener(listener) {}

Engine::Ref<Engine::JavaObject> AndroidLibrary::Bridge() {
    // Only an object that was found is kept; after a null answer the next call asks Java again.
    if (!_bridge) {
        _bridge = Engine::JavaObject::ForClass(_className)
                      ->CallStatic<Engine::Ref<Engine::JavaObject>>("getInstance");
    }
    return _bridge;
}

Engine::Ref<Engine::JavaObject> AndroidLibrary::Context() {
    if (!_context) {
        _context = CurrentActivity();
    }
    return _context;
}

void AndroidLibrary::InstallListener(const Engine::JavaObject& bridge) const {
    // The constructor's default listener has a null `make`, so an operation may ask for the
    // listener only when one was given.
    if (!_listener.make) {
        throw Engine::InvalidOperationError("The library class " + _className +
                                            " has no listener to install.");
    }
    // Asking first means that a new listener is made only when the library has none.
    if (!bridge.Call<bool>(_listener.check)) {
        bridge.Call(_listener.set, {_listener.make()});
    }
}

// Looked up anew at each call, whereas Context keeps the first activity it finds.
Engine::Ref<Engine::JavaObject> AndroidLibrary::CurrentActivity() {
    return Engine::JavaObject::ForClass(PlayerClass)
        ->GetStatic<Engine::Ref<Engine::JavaObject>>("currentActivity");
}

Engine::JavaArgument AndroidLibrary::Argument(const Engine::Ref<Engine::JavaObject>& object) {
    if (!object) {
        return nullptr;
    }
    return object;
}

int AndroidLibrary::VisibleKeyboardHeight() {
    const auto activity = CurrentActivity();
    if (!activity) {
        throw Engine::JavaError("there is no current activity");
    }
    const auto view = activity->Call<Engine::Ref<Engine::JavaObject>>("getPlayerView");
    if (!view) {
        throw Engine::JavaError("the current activity has no player view");
    }
    const auto frame = Engine::JavaObject::Create("android.graphics.Rect");
    // The frame starts as the whole window; the view makes it what can be seen of it.
    frame->Set<std::int32_t>("right", Engine::Screen::Width());
    frame->Set<std::int32_t>("bottom", Engine::Screen::Height());
    view->Call("getWindowVisibleDisplayFrame", {frame});
    // On a screen 2400 high, a visible frame of 1500 gives 900. A frame that still covers the
    // whole screen gives 0.
    return Engine::Screen::Height() - frame->Call<std::int32_t>("height");
}

} // namespace kp
