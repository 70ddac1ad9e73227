/*
 * Gives scripts lookups and geometry helpers over the scene and keeps no state between calls. The
 * lookups build on each other: a component is first reduced to its scene object, which leads to a
 * script binder, then to its Lua proxy and at last to the Lua table. Searches by name all end in
 * one recursive walk below a transform, and the variants only wrap its result. The camera helpers
 * are layered alike, the measuring one converting several points and comparing them.
 */
#include "lua_host/helpers/game_object_utils.h"

#include "canvas/rect_transform.h"
#include "physics/physics.h"
#include "runtime/console.h"
#include "scene/scene_object.h"
#include "scene/transform.h"

namespace LuaFramework {

using namespace Engine;
using ZqPlugins::ScriptBinding::ScriptBehaviourBinder;

bool GameObjectUtils::IsDestroyed(const Value& _this) {
    const Ref<EngineObject> object = _this.AsObject<EngineObject>();
    return !object;
}

// Null gives null, so callers can pass a missing target on; an engine object that is neither a
// scene object nor a component throws instead.
Ref<SceneObject> GameObjectUtils::GetGameObject(const Ref<EngineObject>& target) {
    if (!target) {
        return nullptr;
    }
    if (const Ref<SceneObject> object = target.As<SceneObject>()) {
        return object;
    }
    if (const Ref<Component> component = target.As<Component>()) {
        return Ref<SceneObject>(&component->sceneObject());
    }
    throw InvalidCastError(target->GetType().FullName() + " is neither a scene object nor a component.");
}

// Null when there is no target, no binder on its scene object, or a binder without a script side.
// A script side of another class is an error, so null always means that nothing is there.
Ref<LuaBehaviourProxy> GameObjectUtils::GetObjectLuaProxy(const Ref<EngineObject>& target) {
    const Ref<SceneObject> object = target ? GetGameObject(target) : nullptr;
    const Ref<ScriptBehaviourBinder> binder =
        object ? object->GetComponent<ScriptBehaviourBinder>() : nullptr;
    if (!binder || !binder->proxy()) {
        return nullptr;
    }
    const Ref<LuaBehaviourProxy> proxy = binder->proxy().As<LuaBehaviourProxy>();
    if (!proxy) {
        throw InvalidCastError("The binder's script side is not a LuaBehaviourProxy.");
    }
    return proxy;
}

Ref<LuaTable> GameObjectUtils::GetObjectLuaObject(const Ref<EngineObject>& target) {
    const Ref<LuaBehaviourProxy> proxy = GetObjectLuaProxy(target);
    return proxy ? proxy->luaInstance() : nullptr;
}

// Tries `Find` on this transform before going down, then finishes one child's subtree before the
// next. The result is thus not always the shallowest match: with children A and B, A/X/Name is
// found before B/Name. The starting transform itself is not tested.
Ref<Transform> GameObjectUtils::FindChildRecu(const Ref<Transform>& t, const std::string& name) {
    if (!t) {
        return nullptr;
    }
    if (const Ref<Transform> direct = t->Find(name)) {
        return direct;
    }
    for (int i = 0; i < t->ChildCount(); ++i) {
        if (const Ref<Transform> found = FindChildRecu(Ref<Transform>(&t->GetChild(i)), name)) {
            return found;
        }
    }
    return nullptr;
}

// Null when the target or the child is missing, and also when the child is found but has no Lua
// instance.
Ref<LuaTable> GameObjectUtils::FindChildLuaObject(const Ref<EngineObject>& target, const std::string& name) {
    const Ref<SceneObject> object = GetGameObject(target);
    const Ref<Transform> child = object ? FindChildRecu(Ref<Transform>(&object->transform()), name) : nullptr;
    return child ? GetObjectLuaObject(child) : nullptr;
}

Ref<EngineObject> GameObjectUtils::FindChildObject(const Ref<EngineObject>& target, const std::string& name,
                                                   const TypeRef& type) {
    const Ref<SceneObject> object = GetGameObject(target);
    if (!object) {
        Console::LogWarning("current game object is nil");
        return nullptr;
    }
    const Ref<Transform> child = FindChildRecu(Ref<Transform>(&object->transform()), name);
    if (!child) {
        return nullptr;
    }
    // A scene object is not a component, so `GetComponent` could not deliver it; no type at all is
    // taken as a request for it too.
    if (!type || type.Get() == &TypeOf<SceneObject>()) {
        return Ref<EngineObject>(&child->sceneObject());
    }
    return child->GetComponent(*type);
}

Ref<SceneObject> GameObjectUtils::FindChildByName(const Ref<SceneObject>& obj, const std::string& resName) {
    // Passing a transform picks the other overload, which does the search; a missing object skips
    // it and gives null.
    const Ref<Transform> found = obj ? FindChildByName(Ref<Transform>(&obj->transform()), resName) : nullptr;
    return found ? Ref<SceneObject>(&found->sceneObject()) : nullptr;
}

Ref<Transform> GameObjectUtils::FindChildByName(const Ref<Transform>& transform, const std::string& resName) {
    return FindChildRecu(transform, resName);
}

// Sets the object itself first, then repeats for each child, so the whole subtree ends up on
// `layer`.
void GameObjectUtils::SetLayerWithChildren(const Ref<SceneObject>& go, int layer) {
    if (!go) {
        return;
    }
    go->SetLayer(layer);
    for (int i = 0; i < go->transform().ChildCount(); ++i) {
        SetLayerWithChildren(Ref<SceneObject>(&go->transform().GetChild(i).sceneObject()), layer);
    }
}

// These are local values, so the target lands on its parent's origin with the parent's rotation
// and scale, not at the origin of the world.
void GameObjectUtils::ResetTransform(const Ref<Transform>& target) {
    target->SetLocalPosition(Vector3::Zero());
    target->SetLocalRotation(Quaternion::Identity());
    target->SetLocalScale(Vector3::One());
}

// Only local values are copied: under differently placed parents the two transforms still differ
// in the world.
void GameObjectUtils::CopyTransform(const Ref<Transform>& target, const Ref<Transform>& src) {
    target->SetLocalPosition(src->LocalPosition());
    target->SetLocalRotation(src->LocalRotation());
    target->SetLocalScale(src->LocalScale());
}

void GameObjectUtils::FillRectTransform(const Ref<Transform>& target) {
    const Ref<RectTransform> rect = target.As<RectTransform>();
    if (!rect) {
        throw InvalidCastError("FillRectTransform needs a RectTransform.");
    }
    // Anchors on the parent's opposite corners with zero offsets tie each edge to the parent's
    // edge, so the rectangle also follows later changes of the parent's size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

void GameObjectUtils::TrimChildObject(const Ref<Transform>& trans) {
    if (!trans) {
        return;
    }
    // Counting up works because destruction waits for the end of the frame: children keep their
    // indices during the loop, and callers still see them until then. Immediate removal would
    // shift the rest down and skip every second child.
    for (int i = 0; i < trans->ChildCount(); ++i) {
        EngineObject::Destroy(Ref<EngineObject>(&trans->GetChild(i).sceneObject()));
    }
}

Ref<ScriptBehaviourBinder> GameObjectUtils::GetScriptBehaviourBinderInParent(const Ref<SceneObject>& go,
                                                                             const std::string& scriptType) {
    Ref<ScriptBehaviourBinder> binder = go ? go->GetComponentInParent<ScriptBehaviourBinder>(true) : nullptr;
    while (binder) {
        const Ref<LuaBehaviourProxy> proxy = binder->proxy().As<LuaBehaviourProxy>();
        if (!proxy) {
            throw InvalidCastError("The binder's script side is not a LuaBehaviourProxy.");
        }
        if (proxy->luaName() == scriptType) {
            return binder;
        }
        // The search in parents begins with the object it is called on, so it has to restart one
        // level up; from the same object it would return the same binder again and the loop would
        // not end.
        const Ref<Transform> parent = binder->transform().Parent();
        if (!parent) {
            return nullptr;
        }
        binder = parent->GetComponentInParent<ScriptBehaviourBinder>(true);
    }
    return nullptr;
}

Ref<ZqPlugins::ScriptBinding::DestroyListener>
GameObjectUtils::getDestroyListener(const Ref<SceneObject>& gameObject, bool addIfNotExist) {
    using ZqPlugins::ScriptBinding::DestroyListener;
    const Ref<DestroyListener> found = gameObject->GetComponent<DestroyListener>();
    // Null is possible only when `addIfNotExist` is false.
    return found || !addIfNotExist ? found : gameObject->AddComponent<DestroyListener>();
}

std::vector<Value> GameObjectUtils::ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect,
                                                                       Vector2 screenPoint,
                                                                       const Ref<Camera>& cam) {
    Vector2 local;
    const bool inPlane = rect->ScreenPointToLocal(screenPoint, cam.Get(), local);
    // The flag comes first and should be read before the point. It speaks of the plane only: a
    // point outside the rectangle's edges can give true as well.
    return {Value(inPlane), Value::Load(TypeOf<Vector2>(), &local)};
}

// Goes from the local space of `src` to the world, then to the orthographic camera's viewport, and
// back to the world through the perspective camera. Only x and y of the viewport point are kept;
// its depth is replaced by the straight distance from the perspective camera to the world point.
// At viewport (0.5, 0.5) and distance 10, the perspective camera is asked for (0.5, 0.5, 10).
Vector3 GameObjectUtils::convertCamera(const Ref<Camera>& perspective, const Ref<Camera>& orthographic,
                                       const Ref<Transform>& src, Vector3 pos) {
    const Vector3 world = src->TransformPoint(pos);
    const Vector3 viewport = orthographic->WorldToViewportPoint(world);
    const float depth = Vector3::Distance(world, perspective->transform().Position());
    return perspective->ViewportToWorldPoint({viewport.x, viewport.y, depth});
}

// Samples the conversion at the origin of `trans_simu` and a tiny step along each axis, then reads
// direction and scale from the differences. If the point one step to the right lands 0.0002 from
// the converted origin, the x scale is 0.0002 / 0.0001 = 2. The step is small because a
// perspective view does not scale evenly over longer distances.
void GameObjectUtils::MeasureSimulatTransform(const Ref<Camera>& cam_look, const Ref<Camera>& cam_simu,
                                              const Ref<Transform>& trans_simu,
                                              const Ref<Transform>& trans_measure) {
    constexpr float step = 0.0001f;
    if (!trans_measure) {
        throw NullReferenceError("trans_measure");
    }
    const auto seen = [&](Vector3 local) { return convertCamera(cam_look, cam_simu, trans_simu, local); };
    const Vector3 origin = seen(Vector3::Zero());
    const Vector3 up = seen(Vector3::Up() * step);
    const Vector3 forward = seen(Vector3::Forward() * step);
    const Vector3 right = seen(Vector3::Right() * step);
    // The position has to be set before `LookAt`, which turns the transform from where it stands
    // towards the point `forward`. The second argument is a direction, hence the subtraction.
    trans_measure->SetPosition(origin);
    trans_measure->LookAt(forward, up - origin);
    trans_measure->SetLocalScale({Vector3::Distance(right, origin) / step,
                                  Vector3::Distance(up, origin) / step,
                                  Vector3::Distance(forward, origin) / step});
}

Ref<SceneObject> GameObjectUtils::PhysicsRaycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, maxDistance, layerMask) || !hit.collider) {
        return nullptr;
    }
    return Ref<SceneObject>(&hit.collider->sceneObject());
}

// The numbers are x, y pairs starting at 0, 2 and 4: {1, 2, 3, 4, 5, 6} gives (1, 2), (3, 4) and
// (5, 6). Fewer than six is an index error; further ones are ignored.
Ref<ZqAction::CCBezierTo> GameObjectUtils::createCCBezierTo(float time, const std::vector<float>& listPoint) {
    const auto point = [&listPoint](std::size_t index) {
        return ZqAction::CCPoint(listPoint.at(CheckIndex(index, listPoint.size())),
                                 listPoint.at(CheckIndex(index + 1, listPoint.size())));
    };
    return New<ZqAction::CCBezierTo>(time, point(0), point(2), point(4));
}

} // namespace LuaFramework
