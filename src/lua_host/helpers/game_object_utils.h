#pragma once

#include "actions/paths/cc_bezier.h"
#include "canvas/rect_transform.h"
#include "lua/lua_handles.h"
#include "lua_host/behaviour/lua_behaviour_proxy.h"
#include "lua_host/components/destroy_listener.h"
#include "math/shapes.h"
#include "render/camera.h"

namespace LuaFramework {

/// What scripts do with scene objects beyond their own members: find children, reach the Lua instance behind
/// an object, reset and copy transforms, cast rays, convert points between cameras, build a Bezier move.
class ZQ_CLASS GameObjectUtils {
public:
    /// True for nothing, a destroyed engine object or any value that is not an engine object.
    static bool IsDestroyed(const Engine::Value& _this);
    /// The scene object itself, or the one that carries a component.
    static Engine::Ref<Engine::SceneObject> GetGameObject(const Engine::Ref<Engine::EngineObject>& target);
    static Engine::Ref<LuaBehaviourProxy> GetObjectLuaProxy(const Engine::Ref<Engine::EngineObject>& target);
    static Engine::Ref<Engine::LuaTable> GetObjectLuaObject(const Engine::Ref<Engine::EngineObject>& target);
    /// A direct child or path first, then each child's subtree in order.
    static Engine::Ref<Engine::Transform> FindChildRecu(const Engine::Ref<Engine::Transform>& t,
                                                        const std::string& name);
    static Engine::Ref<Engine::LuaTable> FindChildLuaObject(const Engine::Ref<Engine::EngineObject>& target,
                                                            const std::string& name);
    /// The child's scene object, or its component of `type`.
    static Engine::Ref<Engine::EngineObject> FindChildObject(const Engine::Ref<Engine::EngineObject>& target,
                                                             const std::string& name,
                                                             const Engine::TypeRef& type);
    /// The scene object of the descendant that `FindChildByName` finds below the object's transform.
    static Engine::Ref<Engine::SceneObject> FindChildByName(const Engine::Ref<Engine::SceneObject>& obj,
                                                            const std::string& resName);
    static Engine::Ref<Engine::Transform> FindChildByName(const Engine::Ref<Engine::Transform>& transform,
                                                          const std::string& resName);
    static void SetLayerWithChildren(const Engine::Ref<Engine::SceneObject>& go, int layer);
    static void ResetTransform(const Engine::Ref<Engine::Transform>& target);
    static void CopyTransform(const Engine::Ref<Engine::Transform>& target,
                              const Engine::Ref<Engine::Transform>& src);
    /// The rectangle fills its parent.
    static void FillRectTransform(const Engine::Ref<Engine::Transform>& target);
    /// Destroys every direct child at the end of the frame.
    static void TrimChildObject(const Engine::Ref<Engine::Transform>& trans);
    /// The nearest binder at or above `go` whose Lua class is `scriptType`.
    static Engine::Ref<ZqPlugins::ScriptBinding::ScriptBehaviourBinder>
    GetScriptBehaviourBinderInParent(const Engine::Ref<Engine::SceneObject>& go,
                                     const std::string& scriptType);
    /// The object's destroy listener, added when there is none and `addIfNotExist` is set.
    static Engine::Ref<ZqPlugins::ScriptBinding::DestroyListener>
    getDestroyListener(const Engine::Ref<Engine::SceneObject>& gameObject, bool addIfNotExist);
    /// Whether the screen point, seen through `cam`, falls on the rectangle's plane, then its local point.
    static std::vector<Engine::Value>
    ScreenPointToLocalPointInRectangle(const Engine::Ref<Engine::RectTransform>& rect,
                                       Engine::Vector2 screenPoint, const Engine::Ref<Engine::Camera>& cam);
    /// Where the `perspective` camera sees, at the same distance, what the `orthographic` one sees of the
    /// point `pos` of `src`.
    static Engine::Vector3 convertCamera(const Engine::Ref<Engine::Camera>& perspective,
                                         const Engine::Ref<Engine::Camera>& orthographic,
                                         const Engine::Ref<Engine::Transform>& src, Engine::Vector3 pos);
    /// Places, turns and scales `trans_measure` so that `cam_look` sees it cover what `cam_simu` sees of
    /// `trans_simu`.
    static void MeasureSimulatTransform(const Engine::Ref<Engine::Camera>& cam_look,
                                        const Engine::Ref<Engine::Camera>& cam_simu,
                                        const Engine::Ref<Engine::Transform>& trans_simu,
                                        const Engine::Ref<Engine::Transform>& trans_measure);
    /// The scene object of the collider that the ray hits first, or none.
    static Engine::Ref<Engine::SceneObject> PhysicsRaycast(const Engine::Ray& ray, float maxDistance,
                                                           int layerMask);
    /// Control points and end from six numbers.
    static Engine::Ref<ZqAction::CCBezierTo> createCCBezierTo(float time,
                                                              const std::vector<float>& listPoint);
};

} // namespace LuaFramework
