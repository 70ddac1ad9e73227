#pragma once

#include "runtime/ref.h"

#include <string>

namespace Engine {

class Transform;

/// The base of what the engine can destroy: scene objects, components and assets. Once one is destroyed,
/// every `Ref` and `Weak` to it tests false.
class ZQ_CLASS EngineObject : public Object {
public:
    ZQ_PROPERTY virtual const std::string& Name() const { return _name; }
    ZQ_PROPERTY virtual void SetName(std::string name) { _name = std::move(name); }
    ZQ_PROPERTY int InstanceId() const { return _instanceId; }
    ZQ_PROPERTY bool IsDestroyed() const { return HasBeenDestroyed(); }

    /// Puts the fields that templates fill back to their defaults.
    ZQ_NATIVE void ReleaseHeld() override;

    /// "name (full type name)".
    std::string ToString() const override;

    /// About how many bytes it takes in memory, with the data that it holds.
    ZQ_NATIVE virtual std::size_t RuntimeMemorySize() const { return sizeof(EngineObject); }

    /// Destroys it at the frame's end, or at the end of the frame in which `delay` scaled seconds have
    /// passed. Like the others here, it takes an empty reference calmly.
    static void Destroy(const Ref<EngineObject>& object, float delay = 0);
    static void DestroyImmediate(const Ref<EngineObject>& object);

    /// Lets a root scene object, or the one that a component is on, survive scene loads.
    static void DontDestroyOnLoad(const Ref<EngineObject>& object);

    /// Copies an asset, or a scene object with everything below it. References inside the copied tree point
    /// into the copy. For a component, its scene object is copied and the component's copy answered.
    static Ref<EngineObject> Instantiate(EngineObject& original, const Ref<Transform>& parent = nullptr,
                                         bool keepWorldPose = false);

protected:
    EngineObject();

    /// Runs its clean-up and marks it destroyed. It stays in memory until the frame's end at least.
    virtual void DestroyNow();

private:
    std::string _name;
    int _instanceId;
};

inline void Destroy(const Ref<EngineObject>& object, float delay = 0) {
    EngineObject::Destroy(object, delay);
}
inline void DestroyImmediate(const Ref<EngineObject>& object) {
    EngineObject::DestroyImmediate(object);
}

/// `EngineObject::Instantiate` with the original's type.
template <class T>
Ref<T> Clone(T& original, const Ref<Transform>& parent = nullptr, bool keepWorldPose = false) {
    return EngineObject::Instantiate(original, parent, keepWorldPose).template As<T>();
}

} // namespace Engine
