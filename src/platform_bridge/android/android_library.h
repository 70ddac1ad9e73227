#pragma once

#include "java/java_proxy.h"

#include <string>
#include <string_view>

namespace kp {

/// What the Android side of a service tool holds of the SDK library: the singleton of one of its classes and
/// the engine's current activity, each fetched at its first need and kept once it is there; an empty answer
/// is asked for again next time. Java failures are not caught: they reach the caller.
class AndroidLibrary {
public:
    /// The pair of library methods that says whether a listener is installed and installs one.
    struct ListenerInstall {
        std::string_view check;
        std::string_view set;
        Engine::Ref<Engine::JavaProxy> (*make)();
    };

    /// How an operation reaches Java: whether it first makes sure the listener is installed, and what it
    /// does with the activity.
    enum class Activity {
        /// Not used.
        None,
        /// Passed as it is, empty included.
        Passed,
        /// Fetched, and without one the operation stops with its default.
        Needed,
    };
    struct Reach {
        bool listener = false;
        Activity activity = Activity::None;
    };

    /// The engine's player class, which knows the current activity.
    static constexpr const char* PlayerClass = "com.pelindra.engine.Player";

    explicit AndroidLibrary(std::string className, ListenerInstall listener = {});

    const std::string& ClassName() const { return _className; }

    /// The library's singleton of the class, from its static `getInstance`; null while it answers none.
    Engine::Ref<Engine::JavaObject> Bridge();
    /// The engine's current activity; null while none runs, as on a desktop.
    Engine::Ref<Engine::JavaObject> Context();

    /// Asks the bridge whether its listener is installed and, when not, hands it a new one.
    void InstallListener(const Engine::JavaObject& bridge) const;

    /// Runs `call` (bridge, activity) as `reach` says, or answers `fallback` without the singleton or, where
    /// it is needed, without the activity.
    template <class T, class Call>
    T Ask(T fallback, Reach reach, Call call) {
        const auto bridge = Bridge();
        if (!bridge) {
            return fallback;
        }
        if (reach.listener) {
            InstallListener(*bridge);
        }
        Engine::Ref<Engine::JavaObject> context;
        if (reach.activity != Activity::None) {
            context = Context();
            if (!context && reach.activity == Activity::Needed) {
                return fallback;
            }
        }
        return call(*bridge, context);
    }

    template <class Call>
    void Do(Reach reach, Call call) {
        Ask(false, reach,
            [&](const Engine::JavaObject& bridge, const Engine::Ref<Engine::JavaObject>& context) {
                call(bridge, context);
                return true;
            });
    }

    /// The engine's current activity as its player class has it; null without one.
    static Engine::Ref<Engine::JavaObject> CurrentActivity();
    /// A Java argument for an object that may be empty.
    static Engine::JavaArgument Argument(const Engine::Ref<Engine::JavaObject>& object);
    /// The soft keyboard's height in pixels: the screen's height less the visible frame of the activity's
    /// view. Fails without an activity.
    static int VisibleKeyboardHeight();

    template <class Listener>
    static Engine::Ref<Engine::JavaProxy> Make() {
        return Engine::New<Listener>();
    }

private:
    std::string _className;
    ListenerInstall _listener;
    Engine::Ref<Engine::JavaObject> _bridge;
    Engine::Ref<Engine::JavaObject> _context;
};

} // namespace kp
