/*
 * Caches the transform and display values of a bound scene object and writes changes through to
 * it. Binding reads the object once; afterwards a setter stores its value and calls a virtual
 * Notify method, which writes only while the object is alive. The 2D and 3D values for position
 * and scale are separate caches, and setting one leaves the other alone. Changes made to the
 * object elsewhere stay unseen until the next CombineGameObject.
 */
#include "actions/nodes/target_object.h"

#include "canvas/canvas_group.h"
#include "canvas/graphic.h"

namespace ZqAction {

using Engine::Ref;
using Engine::Vector3;

void TargetObject::CombineGameObject(const Ref<Engine::SceneObject>& obj) {
    m_gameObject = obj;
    _boundTransform = obj ? Ref<Engine::Transform>(&obj->transform()) : nullptr;
    // Unbinding gives neutral values, which differ from the field defaults: scale becomes 1
    // instead of 0 and visible becomes true.
    if (!obj) {
        m_bVisible = true;
        m_fRotationX = m_fRotationY = m_fRotationZ = 0;
        m_fScaleX = m_fScaleY = 1;
        m_fScaleX3D = m_fScaleY3D = m_fScaleZ3D = 1;
        m_obPosition = CCPoint::Zero();
        m_obPosition3D = Vector3::Zero();
        return;
    }
    const Engine::Transform& transform = obj->transform();
    const Vector3 angles = transform.LocalEulerAngles();
    const Vector3 position = transform.LocalPosition();
    const Vector3 scale = transform.LocalScale();
    // False as well when only a parent is inactive, whereas NotifyVisible compares the object's
    // own flag.
    m_bVisible = obj->ActiveInHierarchy();
    m_fRotationX = angles.x;
    m_fRotationY = angles.y;
    m_fRotationZ = angles.z;
    m_fScaleX = scale.x;
    m_fScaleY = scale.y;
    m_obPosition = {position.x, position.y};
    m_obPosition3D = position;
    m_fScaleX3D = scale.x;
    m_fScaleY3D = scale.y;
    m_fScaleZ3D = scale.z;
}

Ref<Engine::Transform> TargetObject::transform() const {
    return LiveTransform();
}

// Reached from LiveTransform when the kept transform is missing or destroyed. If the object is
// gone too, null is stored and answered, and the Notify methods then write nothing.
Engine::Transform* TargetObject::RefreshTransform() const {
    Engine::SceneObject* object = m_gameObject.Get();
    _boundTransform = object ? Ref<Engine::Transform>(&object->transform()) : nullptr;
    return _boundTransform.Stored();
}

void TargetObject::SetPosition(const CCPoint& position) {
    m_obPosition = position;
    NotifyPosition(position.X, position.Y);
}

void TargetObject::SetPosition(float x, float y) {
    SetPosition(CCPoint(x, y));
}

void TargetObject::SetPosition3D(const Vector3& position) {
    m_obPosition3D = position;
    NotifyPosition3D(position.x, position.y, position.z);
}

void TargetObject::SetRotation(float rotation) {
    SetRotation(rotation, rotation, rotation);
}

void TargetObject::SetRotation(float x, float y, float z) {
    m_fRotationX = x;
    m_fRotationY = y;
    m_fRotationZ = z;
    NotifyRotation(x, y, z);
}

void TargetObject::SetRotationX(float angle) {
    // The three angles are written together, so the other two come from the cache: after (10, 20,
    // 30), an X of 90 writes (90, 20, 30).
    SetRotation(angle, m_fRotationY, m_fRotationZ);
}

void TargetObject::SetRotationY(float angle) {
    SetRotation(m_fRotationX, angle, m_fRotationZ);
}

void TargetObject::SetRotationZ(float angle) {
    SetRotation(m_fRotationX, m_fRotationY, angle);
}

void TargetObject::SetScale(float scale) {
    m_fScaleX = m_fScaleY = scale;
    NotifyScale(scale, scale);
}

void TargetObject::SetScaleX(float scale) {
    m_fScaleX = scale;
    NotifyScale(m_fScaleX, m_fScaleY);
}

void TargetObject::SetScaleY(float scale) {
    m_fScaleY = scale;
    NotifyScale(m_fScaleX, m_fScaleY);
}

void TargetObject::SetScaleX3D(float scale) {
    m_fScaleX3D = scale;
    // All three factors come from the 3D cache: bound at (1, 1, 1), an X of 3 writes (3, 1, 1).
    NotifyScale3D(m_fScaleX3D, m_fScaleY3D, m_fScaleZ3D);
}

void TargetObject::SetScaleY3D(float scale) {
    m_fScaleY3D = scale;
    NotifyScale3D(m_fScaleX3D, m_fScaleY3D, m_fScaleZ3D);
}

void TargetObject::SetScaleZ3D(float scale) {
    m_fScaleZ3D = scale;
    NotifyScale3D(m_fScaleX3D, m_fScaleY3D, m_fScaleZ3D);
}

void TargetObject::SetSkewX(float skew) {
    m_fSkewX = skew;
    NotifySkew(m_fSkewX, m_fSkewY);
}

void TargetObject::SetSkewY(float skew) {
    m_fSkewY = skew;
    NotifySkew(m_fSkewX, m_fSkewY);
}

void TargetObject::SetVisible(bool visible) {
    m_bVisible = visible;
    NotifyVisible(visible);
}

void TargetObject::NotifyPosition(float x, float y) {
    if (Engine::Transform* transform = LiveTransform()) {
        // The z is read from the live transform, so a 2D move keeps the depth: at z 7, moving to
        // (1, 2) writes (1, 2, 7).
        transform->SetLocalPosition({x, y, transform->LocalPosition().z});
    }
}

void TargetObject::NotifyPosition3D(float x, float y, float z) {
    if (Engine::Transform* transform = LiveTransform()) {
        transform->SetLocalPosition({x, y, z});
    }
}

void TargetObject::NotifyScale(float x, float y) {
    if (Engine::Transform* transform = LiveTransform()) {
        // Keeps the object's present z scale, as NotifyPosition does with depth.
        transform->SetLocalScale({x, y, transform->LocalScale().z});
    }
}

void TargetObject::NotifyScale3D(float x, float y, float z) {
    if (Engine::Transform* transform = LiveTransform()) {
        transform->SetLocalScale({x, y, z});
    }
}

void TargetObject::NotifyRotation(float x, float y, float z) {
    if (Engine::Transform* transform = LiveTransform()) {
        transform->SetLocalEulerAngles({x, y, z});
    }
}

// Empty, so skew has no effect on the object unless a derived class overrides this.
void TargetObject::NotifySkew(float /*x*/, float /*y*/) {}

void TargetObject::NotifyAlpha(float alpha) {
    if (Engine::SceneObject* object = m_gameObject.Get()) {
        object->GetOrAddComponent<Engine::CanvasGroup>()->SetAlpha(alpha);
    }
}

void TargetObject::NotifyTint(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Engine::SceneObject* object = m_gameObject.Get();
    if (!object) {
        return;
    }
    // Maps bytes to the range 0 to 1, so 255 gives 1 and 51 gives 0.2. The alpha of 1 replaces
    // each graphic's own; opacity goes through the canvas group in NotifyAlpha.
    const Engine::Color color(r / 255.0f, g / 255.0f, b / 255.0f, 1);
    // Collected afresh on each call, so a graphic added later keeps its colour until the next
    // tint.
    for (const Ref<Engine::Graphic>& graphic : object->GetComponentsInChildren<Engine::Graphic>()) {
        graphic->SetColor(color);
    }
}

void TargetObject::NotifyVisible(bool visible) {
    // Under an inactive parent, an object whose own flag is already on is left as it is by
    // SetVisible(true).
    if (Engine::SceneObject* object = m_gameObject.Get(); object && object->ActiveSelf() != visible) {
        object->SetActive(visible);
    }
}

} // namespace ZqAction
