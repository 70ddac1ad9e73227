/*
 * Defines the concrete adapters, each of which ties the preset interface of TypedScreenAdapter to
 * its own fields and to one live quantity. In all of them Mini is the 4:3 preset, Normal the 16:9
 * one and Large the 2:1 one. Value and SetValue reach the live quantity: a camera's orthographic
 * size, a pair of script callbacks, or the object's local position or rotation. The rotation
 * adapter also replaces the blend, because angles cannot be mixed like plain numbers.
 */
#pragma once

#include "math/vector.h"
#include "render/camera.h"
#include "runtime/delegate.h"
#include "scene/transform.h"
#include "ui/adapt/typed_screen_adapter.h"

namespace ZqFrame {

/// Follows the screen with the orthographic size of the camera on its object.
class ZQ_CLASS ScreenAdapterCameraSize : public TypedScreenAdapter<float> {
public:
    // The sizes stay 0 until something sets them, and a stored 0 is not told apart from a size
    // that was never set.
    float size_4_3 = 0;
    float size_16_9 = 0;
    float size_2_1 = 0;

    // The preset accessors touch the stored field only; the camera changes through SetValue alone.
    ZQ_PROPERTY float NormalValue() const override { return size_16_9; }
    ZQ_PROPERTY void SetNormalValue(float value) override { size_16_9 = value; }
    ZQ_PROPERTY float MiniValue() const override { return size_4_3; }
    ZQ_PROPERTY void SetMiniValue(float value) override { size_4_3 = value; }
    ZQ_PROPERTY float LargeValue() const override { return size_2_1; }
    ZQ_PROPERTY void SetLargeValue(float value) override { size_2_1 = value; }
    /// 0 without a camera, whose absence also drops a write.
    ZQ_PROPERTY float Value() override;
    ZQ_PROPERTY void SetValue(float value) override;

private:
    // Returns null when the object has no camera, so callers must test the result, as Value and
    // SetValue do.
    Engine::Ref<Engine::Camera> MyCamera();

    // Weak, so that the adapter does not keep the camera alive. It is filled at the first use, not
    // at creation.
    Engine::Weak<Engine::Camera> _myCamera;
};

/// Follows the screen with a vector that scripts read and write through their own callbacks. Each vector
/// names its members with `ZQ_CUSTOM_SCREEN_ADAPTER`, so that scripts and templates reach them.
template <class V>
class CustomScreenAdapter : public TypedScreenAdapter<V> {
public:
    // The braces value-initialise the vector whatever `V` is, so a type without initialisers of
    // its own still starts at zero.
    V value_16_9{};
    V value_4_3{};
    V value_2_1{};
    /// Installed by scripts; templates do not hold them.
    ZQ_TRANSIENT Engine::Delegate<void(V)> setter;
    // Called anew at each read of Value; the result is not kept here.
    ZQ_TRANSIENT Engine::Delegate<V()> getter;

    // The presets work without any callback. Only Value and SetValue depend on `getter` and
    // `setter`, which are independent of each other: with just a setter installed, the adapter can
    // write but reads zero.
    ZQ_PROPERTY V NormalValue() const override { return value_16_9; }
    ZQ_PROPERTY void SetNormalValue(V value) override { value_16_9 = value; }
    ZQ_PROPERTY V MiniValue() const override { return value_4_3; }
    ZQ_PROPERTY void SetMiniValue(V value) override { value_4_3 = value; }
    ZQ_PROPERTY V LargeValue() const override { return value_2_1; }
    ZQ_PROPERTY void SetLargeValue(V value) override { value_2_1 = value; }
    /// The zero vector without a getter.
    ZQ_PROPERTY V Value() override { return getter ? getter() : V{}; }
    /// Dropped without a setter.
    ZQ_PROPERTY void SetValue(V value) override {
        if (setter) {
            setter(value);
        }
    }

    /// An empty callback clears it.
    void SetCustomGetter(Engine::Delegate<V()> callback) { getter = std::move(callback); }
    // Replaces the former callback without calling the new one, which first runs at the next
    // SetValue. A setter installed after the adapter has written its value therefore does not
    // receive that value.
    void SetCustomSetter(Engine::Delegate<void(V)> callback) { setter = std::move(callback); }
};

/// The members of `CustomScreenAdapter` that a vector registers for scripts and templates.
#define ZQ_CUSTOM_SCREEN_ADAPTER                                                                             \
    using CustomScreenAdapter::value_16_9;                                                                   \
    using CustomScreenAdapter::value_4_3;                                                                    \
    using CustomScreenAdapter::value_2_1;                                                                    \
    using CustomScreenAdapter::setter;                                                                       \
    using CustomScreenAdapter::getter;                                                                       \
    using CustomScreenAdapter::NormalValue;                                                                  \
    using CustomScreenAdapter::SetNormalValue;                                                               \
    using CustomScreenAdapter::MiniValue;                                                                    \
    using CustomScreenAdapter::SetMiniValue;                                                                 \
    using CustomScreenAdapter::LargeValue;                                                                   \
    using CustomScreenAdapter::SetLargeValue;                                                                \
    using CustomScreenAdapter::Value;                                                                        \
    using CustomScreenAdapter::SetValue;                                                                     \
    using CustomScreenAdapter::SetCustomGetter;                                                              \
    using CustomScreenAdapter::SetCustomSetter

// Fixes the template to two components and adds no state or behaviour of its own.
class ZQ_CLASS ScreenAdapterCustomVec2 : public CustomScreenAdapter<Engine::Vector2> {
public:
    // The base is a concrete type here, so its name works without template arguments inside the
    // macro. The macro's last line has no semicolon; the one here ends it.
    ZQ_CUSTOM_SCREEN_ADAPTER;
};

class ZQ_CLASS ScreenAdapterCustomVec3 : public CustomScreenAdapter<Engine::Vector3> {
public:
    // A member added to CustomScreenAdapter needs its own line in the macro to be named in these
    // classes too.
    ZQ_CUSTOM_SCREEN_ADAPTER;
};

class ZQ_CLASS ScreenAdapterCustomVec4 : public CustomScreenAdapter<Engine::Vector4> {
public:
    ZQ_CUSTOM_SCREEN_ADAPTER;
};

/// Follows the screen with its object's local position.
class ZQ_CLASS ScreenAdapterPositionFix : public TypedScreenAdapter<Engine::Vector3> {
public:
    // Positions relative to the parent, in the same space that Value reads and SetValue writes, so
    // a position read from the object can be stored as a preset unchanged.
    Engine::Vector3 position_16_9;
    Engine::Vector3 position_4_3;
    Engine::Vector3 position_2_1;

    ZQ_PROPERTY Engine::Vector3 NormalValue() const override { return position_16_9; }
    ZQ_PROPERTY void SetNormalValue(Engine::Vector3 value) override { position_16_9 = value; }
    ZQ_PROPERTY Engine::Vector3 MiniValue() const override { return position_4_3; }
    ZQ_PROPERTY void SetMiniValue(Engine::Vector3 value) override { position_4_3 = value; }
    ZQ_PROPERTY Engine::Vector3 LargeValue() const override { return position_2_1; }
    ZQ_PROPERTY void SetLargeValue(Engine::Vector3 value) override { position_2_1 = value; }
    ZQ_PROPERTY Engine::Vector3 Value() override { return transform().LocalPosition(); }
    // Writes all three coordinates. A preset that is meant to move the object along one axis must
    // still hold the wanted values for the other two.
    ZQ_PROPERTY void SetValue(Engine::Vector3 value) override { transform().SetLocalPosition(value); }
};

/// Follows the screen with its object's local rotation, in Euler degrees, along the rotations' shorter
/// path: presets of 350 and 10 degrees meet at 0.
class ZQ_CLASS ScreenAdapterRotationFix : public TypedScreenAdapter<Engine::Vector3> {
public:
    // Kept as Euler angles, the form that Value and SetValue exchange with the transform; they
    // become quaternions only for the duration of LerpValue.
    Engine::Vector3 rotation_16_9;
    Engine::Vector3 rotation_4_3;
    Engine::Vector3 rotation_2_1;

    ZQ_PROPERTY Engine::Vector3 NormalValue() const override { return rotation_16_9; }
    ZQ_PROPERTY void SetNormalValue(Engine::Vector3 value) override { rotation_16_9 = value; }
    ZQ_PROPERTY Engine::Vector3 MiniValue() const override { return rotation_4_3; }
    ZQ_PROPERTY void SetMiniValue(Engine::Vector3 value) override { rotation_4_3 = value; }
    ZQ_PROPERTY Engine::Vector3 LargeValue() const override { return rotation_2_1; }
    ZQ_PROPERTY void SetLargeValue(Engine::Vector3 value) override { rotation_2_1 = value; }
    ZQ_PROPERTY Engine::Vector3 Value() override { return transform().LocalEulerAngles(); }
    ZQ_PROPERTY void SetValue(Engine::Vector3 value) override { transform().SetLocalEulerAngles(value); }

protected:
    // Mixing angle by angle would put the middle of 350 and 10 degrees at 180, while the
    // quaternion blend puts it at 0. `min` and `max` are the two ends of the blend and need not be
    // in numeric order.
    Engine::Vector3 LerpValue(Engine::Vector3 min, Engine::Vector3 max, float t) const override;
};

} // namespace ZqFrame
