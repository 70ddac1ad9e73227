#pragma once

#include "runtime/ref.h"

#include <mutex>

namespace ZqFrame {

/// Markers of how strongly a layer's configuration binding claims the configuration: the framework binds at
/// `PriorityBase`, the game at `Priority2`, and a later layer could bind higher still.
struct PriorityBase {
    static constexpr int Level = 0;
};
struct Priority1 : PriorityBase {
    static constexpr int Level = 1;
};
struct Priority2 : Priority1 {
    static constexpr int Level = 2;
};
struct Priority3 : Priority2 {
    static constexpr int Level = 3;
};
struct Priority4 : Priority3 {
    static constexpr int Level = 4;
};
struct Priority5 : Priority4 {
    static constexpr int Level = 5;
};

/// The bindings offered for one configuration class. The strongest makes the configuration.
template <class Config>
class ConfigBindings {
public:
    using Factory = Engine::Ref<Config> (*)();

    /// For a static initialiser of the layer: `ConfigBindings<ZqFrameConfig>::Offer<Priority2>(&Make)`.
    template <class Priority>
    static bool Offer(Factory factory) {
        Chosen& chosen = Get();
        if (Priority::Level > chosen.level) {
            chosen.level = Priority::Level;
            chosen.factory = factory;
        }
        return true;
    }

    /// The configuration in force, made at the first call by the strongest binding, or by the fallback
    /// when no layer offered one.
    static Engine::Ref<Config> Instance(Factory fallback) {
        Chosen& chosen = Get();
        const std::lock_guard lock(chosen.lock);
        if (!chosen.instance) {
            chosen.instance = chosen.factory ? chosen.factory() : fallback();
        }
        return chosen.instance;
    }

    static void SetInstance(Engine::Ref<Config> config) {
        Chosen& chosen = Get();
        const std::lock_guard lock(chosen.lock);
        chosen.instance = std::move(config);
    }

private:
    struct Chosen {
        int level = PriorityBase::Level;
        Factory factory = nullptr;
        std::mutex lock;
        Engine::Ref<Config> instance;
    };

    static Chosen& Get() {
        static Chosen chosen;
        return chosen;
    }
};

} // namespace ZqFrame
