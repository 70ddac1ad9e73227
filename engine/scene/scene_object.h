#pragma once

#include "scene/component.h"
#include "scene/transform.h"

#include <string>
#include <vector>

namespace Engine {

/// A node of the scene: a name, a transform, components and children. The scene owns it until it is
/// destroyed. One that is in no scene is a template: it is never active and its components get no hooks.
class ZQ_CLASS SceneObject final : public SceneMember {
public:
    static constexpr int LayerCount = 32;

    /// A new, active root object in the scene.
    explicit SceneObject(std::string name = "SceneObject");
    /// The same under a parent, with the parent's layer.
    SceneObject(std::string name, Transform& parent);
    ~SceneObject() override;

    /// An object in no scene: the root of a template or, given a parent that is in none, its last child.
    ZQ_NATIVE static Ref<SceneObject> MakeDetached(std::string name, SceneObject* parent = nullptr);

    /// The scene object itself, or the one that a component is on. None for anything else.
    static Ref<SceneObject> Of(const Ref<EngineObject>& member);

    /// An active object by name or by an "a/b" path that starts anywhere; "/a/b" starts at a root.
    static Ref<SceneObject> Find(std::string_view path);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);
    /// The components of a type in the whole scene.
    static std::vector<Ref<Component>> FindComponents(const Type& type, bool includeInactive = false);
    /// The scene objects in memory: those of the scene and of templates, and destroyed ones still held.
    ZQ_PROPERTY static int LiveCount();

    ZQ_NATIVE SceneObject& sceneObject() const override;

    ZQ_PROPERTY bool ActiveSelf() const { return _activeSelf; }
    ZQ_PROPERTY bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    ZQ_PROPERTY bool IsTemplate() const { return !_isInScene; }

    ZQ_PROPERTY const std::string& Tag() const { return _tag; }
    ZQ_PROPERTY void SetTag(std::string tag) { _tag = std::move(tag); }
    ZQ_PROPERTY ZQ_LEAF int Layer() const { return _layer; }
    ZQ_PROPERTY ZQ_LEAF void SetLayer(int layer) { _layer = static_cast<int>(CheckIndex(layer, LayerCount)); }

    /// On an active object, runs `OnCreate` and `OnActivate` inside the call. A kind of transform replaces
    /// the object's own and takes over its pose, unless that is of the kind already.
    Ref<Component> AddComponent(const Type& type);

    template <class T>
    Ref<T> AddComponent() {
        return Attach(New<T>()).template As<T>();
    }

    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    /// Copy these before running anything that may change them.
    ZQ_NATIVE const std::vector<Ref<Component>>& Components() const { return _components; }
    ZQ_NATIVE const std::vector<Ref<SceneObject>>& Children() const { return _children; }
    ZQ_NATIVE SceneObject* ParentObject() const { return _parent; }
    /// Marked to outlive single scene loads.
    ZQ_PROPERTY bool SurvivesLoads() const { return _survivesLoads; }

    /// This object and all below it, parents before their children.
    ZQ_NATIVE std::vector<Ref<SceneObject>> Subtree();

    /// For loaders: adds a component as `AddComponent` does, but leaves out every hook until `FinishLoading`.
    ZQ_NATIVE Ref<Component> AttachForLoading(Ref<Component> component);
    ZQ_NATIVE void FinishLoading();

    /// Brings a detached root to life, under `parent` or as a root of the scene. A copy can be given the
    /// world pose of the transform that it was copied from.
    ZQ_NATIVE void EnterScene(const Ref<Transform>& parent, const Transform* poseSource = nullptr);

private:
    friend class Component;
    friend class EngineObject;
    friend class SceneManager;
    friend class SceneMember;
    friend class Transform;

    struct Detached {};
    SceneObject(Detached, std::string name);

    void DestroyNow() override;
    void Dismantle();
    Ref<Component> Attach(Ref<Component> component);
    Ref<Component> ReplaceTransform(Ref<Transform> replacement);

    /// Turns the children of a detached object into roots, all of which are there before the first hook runs.
    void ReleaseChildrenIntoScene();
    void Reparent(SceneObject* parent, bool keepWorldPose);
    void CheckCanBecomeChildOf(const SceneObject* parent) const;
    void Link(SceneObject* parent);
    void Unlink();
    std::vector<Ref<SceneObject>>* Siblings() const;
    int SiblingIndex() const;
    /// Moves this object to `index` among its siblings and tells its parent's components.
    void MoveAmongSiblings(int index);
    /// Does the same where nobody is told, and answers false, moving nothing, where the parent would be.
    bool MoveAmongSiblingsQuietly(int index);
    /// Moves this object to `index` among its siblings, and answers whether the order changed.
    bool Reorder(int index);
    int Height() const;

    void RefreshActivity();
    void UpdateActivity(std::vector<Ref<Component>>& affected);
    void Tell(void (Component::*hook)(), SearchScope scope);

    std::vector<Ref<Component>> _components;
    std::vector<Ref<SceneObject>> _children;
    Transform* _transform = nullptr;
    SceneObject* _parent = nullptr;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isInScene = false;
    bool _survivesLoads = false;
    bool _isDying = false;
};

} // namespace Engine
