#pragma once

#include "reflect/type_of.h"
#include "runtime/value.h"
#include "scene/engine_object.h"

#include <string_view>
#include <vector>

namespace Engine {

class Component;
class SceneObject;
class Transform;

enum class ZQ_ENUM SearchScope { Self, Children, Parents };

/// What scene objects and their components share: finding components and sending them messages.
///
/// A search takes a class, a base class or an interface. One through children or parents starts at the object
/// itself and leaves out the others that are inactive, unless asked not to.
class ZQ_CLASS SceneMember : public EngineObject {
public:
    /// Both throw once this has been destroyed.
    ZQ_PROPERTY virtual SceneObject& sceneObject() const = 0;
    ZQ_PROPERTY Transform& transform() const;

    Ref<Component> GetComponent(const Type& type) const;
    /// By the class's short or full name.
    Ref<Component> GetComponent(std::string_view typeName) const;
    Ref<Component> GetComponentInChildren(const Type& type, bool includeInactive = false) const;
    Ref<Component> GetComponentInParent(const Type& type, bool includeInactive = false) const;
    std::vector<Ref<Component>> GetComponents(const Type& type) const;
    std::vector<Ref<Component>> GetComponentsInChildren(const Type& type, bool includeInactive = false) const;
    std::vector<Ref<Component>> GetComponentsInParent(const Type& type, bool includeInactive = false) const;

    template <class T>
    Ref<T> GetComponent() const {
        return First<T>(SearchScope::Self, true);
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return First<T>(SearchScope::Children, includeInactive);
    }
    template <class T>
    Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return First<T>(SearchScope::Parents, includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return All<T>(SearchScope::Self, true);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(SearchScope::Children, includeInactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const {
        return All<T>(SearchScope::Parents, includeInactive);
    }

    /// Calls the registered method of this name on every component of the active objects in scope that has
    /// one, with the argument if the method takes it. Answers whether any had.
    bool SendMessage(std::string_view method, const Value& argument = {},
                     SearchScope scope = SearchScope::Self) const;

private:
    /// Answers true to end the search.
    using Visitor = bool (*)(Component& component, void* context);

    template <class Function>
    void Search(SearchScope scope, bool includeInactive, Function visit) const {
        const auto call = [](Component& component, void* context) {
            return (*static_cast<Function*>(context))(component);
        };
        Search(scope, includeInactive, call, &visit);
    }
    bool Search(SearchScope scope, bool includeInactive, Visitor visit, void* context) const;

    template <class T>
    Ref<T> First(SearchScope scope, bool includeInactive) const {
        T* found = nullptr;
        Search(scope, includeInactive,
               [&](auto& component) { return (found = dynamic_cast<T*>(&component)) != nullptr; });
        return found;
    }

    template <class T>
    std::vector<Ref<T>> All(SearchScope scope, bool includeInactive) const {
        std::vector<Ref<T>> found;
        Search(scope, includeInactive, [&](auto& component) {
            if (T* match = dynamic_cast<T*>(&component)) {
                found.emplace_back(match);
            }
            return false;
        });
        return found;
    }

    Ref<Component> First(const Type& type, SearchScope scope, bool includeInactive) const;
    std::vector<Ref<Component>> All(const Type& type, SearchScope scope, bool includeInactive) const;
};

/// One aspect of a scene object. An exception that leaves a hook goes to the console.
class ZQ_CLASS Component : public SceneMember {
public:
    ZQ_NATIVE SceneObject& sceneObject() const final {
        if (!_owner) {
            Detail::ThrowEmptyReference(IsDestroyed());
        }
        return *_owner;
    }

    /// The name of its scene object.
    ZQ_NATIVE const std::string& Name() const override;
    ZQ_NATIVE void SetName(std::string name) override;

protected:
    /// It has been put on an object, which may be inactive or a template. The place to add what it requires.
    virtual void OnAttach() {}

    /// A template or a clone has filled its fields, and those of the whole tree. It precedes `OnCreate`.
    virtual void OnFieldsLoaded() {}

    /// Once, when its object is first active in a scene.
    virtual void OnCreate() {}

    /// Once, when it is destroyed, if it got `OnCreate`. It and its object can still be used.
    virtual void OnTeardown() {}

    /// It or one of its ancestors is about to get, or has got, another parent.
    /// These three go to the transform and to the components that have had `OnCreate`.
    virtual void OnBeforeParentChanged() {}
    virtual void OnParentChanged() {}
    /// Its object has gained or lost a child, or their order has changed.
    virtual void OnChildrenChanged() {}

    void DestroyNow() override;

    /// Whether its object is active in a scene, as far as it has been told.
    bool IsOnActiveObject() const;

private:
    friend class Behaviour;
    friend class SceneObject;

    /// Runs the hooks that the state of its object calls for.
    virtual void Refresh();
    void TearDown();
    void Orphan();

    SceneObject* _owner = nullptr;
    bool _isCreated = false;
    bool _isDying = false;
};

} // namespace Engine
