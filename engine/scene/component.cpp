/*
 * Finds components around a scene object, sends them messages by name, and takes a component from
 * creation to destruction. Lookups by type go through Search, which hands components to a visitor
 * until it answers true. In a component's life, Refresh gives OnCreate once, TearDown gives
 * OnTeardown, and Orphan comes last because it cuts the link to the owner that the hooks may still
 * use.
 */
#include "scene/component.h"

#include "reflect/member.h"
#include "runtime/console.h"
#include "scene/scene_object.h"

namespace Engine {

Transform& SceneMember::transform() const {
    return *sceneObject()._transform;
}

bool SceneMember::Search(SearchScope scope, bool includeInactive, Visitor visit, void* context) const {
    const SceneObject& object = sceneObject();
    for (const Ref<Component>& component : object.Components()) {
        if (visit(*component, context)) {
            return true;
        }
    }
    if (scope == SearchScope::Children) {
        for (const Ref<SceneObject>& child : object.Children()) {
            // Looks at the child's own flag, not at the hierarchy, so a search from an inactive
            // object still finds its active children. An inactive child hides everything below it.
            if ((includeInactive || child->ActiveSelf()) &&
                child->Search(scope, includeInactive, visit, context)) {
                return true;
            }
        }
    } else if (scope == SearchScope::Parents) {
        for (const SceneObject* parent = object.ParentObject(); parent; parent = parent->ParentObject()) {
            // An inactive parent is skipped but does not end the climb: with C under an inactive B
            // under an active A, a search from C leaves out B and still reaches A.
            const bool counts = includeInactive || parent->ActiveInHierarchy();
            if (counts && parent->Search(SearchScope::Self, true, visit, context)) {
                return true;
            }
        }
    }
    return false;
}

Ref<Component> SceneMember::First(const Type& type, SearchScope scope, bool includeInactive) const {
    Component* found = nullptr;
    Search(scope, includeInactive, [&](Component& component) {
        found = component.GetType().IsA(type) ? &component : nullptr;
        return found != nullptr;
    });
    return found;
}

std::vector<Ref<Component>> SceneMember::All(const Type& type, SearchScope scope,
                                             bool includeInactive) const {
    std::vector<Ref<Component>> found = All<Component>(scope, includeInactive);
    std::erase_if(found, [&](const Ref<Component>& component) { return !component->GetType().IsA(type); });
    return found;
}

Ref<Component> SceneMember::GetComponent(const Type& type) const {
    return First(type, SearchScope::Self, true);
}

Ref<Component> SceneMember::GetComponent(std::string_view typeName) const {
    for (const Ref<Component>& component : sceneObject().Components()) {
        // Each component is tried with its whole chain of base classes before the next, so an
        // earlier component that matches by a base wins over a later one of exactly that class.
        for (TypeRef type = component->GetType(); type; type = type->BaseType()) {
            if (type->Name() == typeName || type->FullName() == typeName) {
                return component;
            }
        }
    }
    return nullptr;
}

Ref<Component> SceneMember::GetComponentInChildren(const Type& type, bool includeInactive) const {
    return First(type, SearchScope::Children, includeInactive);
}
Ref<Component> SceneMember::GetComponentInParent(const Type& type, bool includeInactive) const {
    return First(type, SearchScope::Parents, includeInactive);
}
std::vector<Ref<Component>> SceneMember::GetComponents(const Type& type) const {
    return All(type, SearchScope::Self, true);
}
std::vector<Ref<Component>> SceneMember::GetComponentsInChildren(const Type& type,
                                                                 bool includeInactive) const {
    return All(type, SearchScope::Children, includeInactive);
}
std::vector<Ref<Component>> SceneMember::GetComponentsInParent(const Type& type, bool includeInactive) const {
    return All(type, SearchScope::Parents, includeInactive);
}

bool SceneMember::SendMessage(std::string_view method, const Value& argument, SearchScope scope) const {
    bool wasReceived = false;
    // Receivers are gathered before the first call, so a handler may add or remove components.
    // Each is tested again at its turn, since an earlier handler may have destroyed it or
    // deactivated its object.
    for (const Ref<Component>& receiver : All<Component>(scope, false)) {
        if (receiver && receiver->sceneObject().ActiveInHierarchy()) {
            Guarded([&] { wasReceived |= CallByName(*receiver, method, argument); });
        }
    }
    return wasReceived;
}

const std::string& Component::Name() const {
    // Without an owner this answers the name that Orphan stored.
    return _owner ? _owner->Name() : EngineObject::Name();
}

void Component::SetName(std::string name) {
    sceneObject().SetName(std::move(name));
}

bool Component::IsOnActiveObject() const {
    return _owner && !_isDying && _owner->ActiveInHierarchy();
}

void Component::Refresh() {
    if (_isCreated || !IsOnActiveObject()) {
        return;
    }
    // Set before the hook, so that a refresh caused by OnCreate itself does not call it a second
    // time.
    _isCreated = true;
    Guarded([this] { OnCreate(); });
}

void Component::TearDown() {
    // A second call, such as from a hook that destroys its own component again, ends here.
    if (std::exchange(_isDying, true)) {
        return;
    }
    // With the dying flag set, IsOnActiveObject is false. This refresh therefore cannot cause
    // OnCreate, but it makes a behaviour leave its passes and get OnDeactivate, and a script stop
    // its routines, all before OnTeardown.
    Refresh();
    if (_isCreated) {
        Guarded([this] { OnTeardown(); });
    }
}

void Component::Orphan() {
    if (_owner) {
        // Must come before the owner is cleared, as the name is read from it.
        EngineObject::SetName(_owner->Name());
    }
    _owner = nullptr;
    _isDying = true;
    MarkDestroyed();
}

void Component::DestroyNow() {
    if (_isDying) {
        return;
    }
    if (_owner && this == &transform()) {
        Console::LogError("The transform of " + Name() + " cannot be destroyed without its object.");
        return;
    }
    TearDown();
    // Taken off the list only after TearDown, so that OnTeardown still finds the component on its
    // object.
    if (_owner) {
        RemoveFirst(_owner->_components, Ref<Component>(this));
    }
    Orphan();
}

} // namespace Engine
