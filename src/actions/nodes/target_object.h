#pragma once

#include "actions/base/prefetch.h"
#include "actions/geometry/cc_geometry.h"
#include "core/objects/zq_object.h"
#include "scene/scene_object.h"

namespace ZqAction {

/// The action kit's handle on one scene object. It caches a few transform and display properties; every
/// setter stores the value and writes it at once into the bound object, while getters only read the cache.
/// Unbound, or bound to an object that has been destroyed, it only keeps its cache.
class ZQ_CLASS alignas(64) TargetObject : public ZqFrame::ZqObject {
public:
    /// Binds the object and seeds the cache from it; none, or a destroyed one, resets the cache instead.
    /// Nothing is written to the object.
    virtual void CombineGameObject(const Engine::Ref<Engine::SceneObject>& obj);

    ZQ_PROPERTY virtual CCPoint Position() const { return m_obPosition; }
    ZQ_PROPERTY virtual void SetPosition(const CCPoint& position);
    ZQ_PROPERTY virtual Engine::Vector3 Position3D() const { return m_obPosition3D; }
    ZQ_PROPERTY virtual void SetPosition3D(const Engine::Vector3& position);
    virtual void SetPosition(float x, float y);
    /// The X angle; setting it turns all three axes.
    ZQ_PROPERTY virtual float Rotation() const { return m_fRotationX; }
    ZQ_PROPERTY virtual void SetRotation(float rotation);
    virtual void SetRotation(float x, float y, float z);
    ZQ_PROPERTY virtual float RotationX() const { return m_fRotationX; }
    ZQ_PROPERTY virtual void SetRotationX(float angle);
    ZQ_PROPERTY virtual float RotationY() const { return m_fRotationY; }
    ZQ_PROPERTY virtual void SetRotationY(float angle);
    ZQ_PROPERTY virtual float RotationZ() const { return m_fRotationZ; }
    ZQ_PROPERTY virtual void SetRotationZ(float angle);
    /// The X factor; setting it scales both 2D axes.
    ZQ_PROPERTY virtual float Scale() const { return m_fScaleX; }
    ZQ_PROPERTY virtual void SetScale(float scale);
    ZQ_PROPERTY virtual float ScaleX() const { return m_fScaleX; }
    ZQ_PROPERTY virtual void SetScaleX(float scale);
    ZQ_PROPERTY virtual float ScaleY() const { return m_fScaleY; }
    ZQ_PROPERTY virtual void SetScaleY(float scale);
    ZQ_PROPERTY virtual float ScaleX3D() const { return m_fScaleX3D; }
    ZQ_PROPERTY virtual void SetScaleX3D(float scale);
    ZQ_PROPERTY virtual float ScaleY3D() const { return m_fScaleY3D; }
    ZQ_PROPERTY virtual void SetScaleY3D(float scale);
    ZQ_PROPERTY virtual float ScaleZ3D() const { return m_fScaleZ3D; }
    ZQ_PROPERTY virtual void SetScaleZ3D(float scale);
    /// Skew is only cached.
    ZQ_PROPERTY virtual float SkewX() const { return m_fSkewX; }
    ZQ_PROPERTY virtual void SetSkewX(float skew);
    ZQ_PROPERTY virtual float SkewY() const { return m_fSkewY; }
    ZQ_PROPERTY virtual void SetSkewY(float skew);
    ZQ_PROPERTY virtual bool Visible() const { return m_bVisible; }
    ZQ_PROPERTY virtual void SetVisible(bool visible);

    virtual void NotifyPosition(float x, float y);
    virtual void NotifyPosition3D(float x, float y, float z);
    virtual void NotifyScale(float x, float y);
    virtual void NotifyScale3D(float x, float y, float z);
    /// Gives the object's canvas group the alpha, adding one when it has none.
    virtual void NotifyAlpha(float alpha);
    virtual void NotifyRotation(float x, float y, float z);
    virtual void NotifySkew(float x, float y);
    /// Switches the object only when its own active flag differs.
    virtual void NotifyVisible(bool visible);
    /// Gives every UI graphic on the object and its active descendants the colour, with alpha 1.
    virtual void NotifyTint(std::uint8_t r, std::uint8_t g, std::uint8_t b);

    ZQ_PROPERTY float PositionX() const { return m_obPosition.X; }
    ZQ_PROPERTY void SetPositionX(float x) { SetPosition(x, m_obPosition.Y); }
    ZQ_PROPERTY float PositionY() const { return m_obPosition.Y; }
    ZQ_PROPERTY void SetPositionY(float y) { SetPosition(m_obPosition.X, y); }
    void GetPosition(float& x, float& y) const {
        x = m_obPosition.X;
        y = m_obPosition.Y;
    }

    /// The bound object, while the engine has not destroyed it.
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> gameObject() const { return m_gameObject.Lock(); }
    ZQ_PROPERTY Engine::Ref<Engine::Transform> transform() const;

    /// Asks the processor for the bound transform, which the next write will need.
    ZQ_NATIVE void Prefetch() const {
        if (const Engine::Transform* transform = _boundTransform.Stored()) {
            transform->PrefetchForMove();
        }
    }

    /// Asks the processor for the parts of the node itself that a move reads and writes.
    ZQ_NATIVE void PrefetchSelf() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&m_obPosition);
        __builtin_prefetch(&_boundTransform);
    }

protected:
    /// The bound object's transform, or null.
    Engine::Transform* LiveTransform() const {
        Engine::Transform* transform = _boundTransform.Stored();
        return transform && !transform->HasBeenDestroyed() ? transform : RefreshTransform();
    }

    Engine::Weak<Engine::SceneObject> m_gameObject;
    bool m_bVisible = false;
    float m_fRotationX = 0;
    float m_fRotationY = 0;
    float m_fRotationZ = 0;
    float m_fScaleX = 0;
    float m_fScaleY = 0;
    float m_fScaleX3D = 0;
    float m_fScaleY3D = 0;
    float m_fScaleZ3D = 0;
    float m_fSkewX = 0;
    float m_fSkewY = 0;
    CCPoint m_obPosition;
    Engine::Vector3 m_obPosition3D;

private:
    /// Takes the transform that the object has now, as when its kind of transform was replaced.
    Engine::Transform* RefreshTransform() const;

    /// The transform of the bound object, kept so that the writes of every frame go straight to it.
    mutable Engine::Ref<Engine::Transform> _boundTransform;
};

} // namespace ZqAction
