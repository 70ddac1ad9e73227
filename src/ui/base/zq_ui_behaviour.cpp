/*
 * Binds scene objects to a component's marked properties by name, and hands models to the binders
 * below it. Creation registers the component first and then runs its one-time binding, which reads
 * either a prepared list or searches the hierarchy recursively. The same recursive search serves
 * the child and component lookups. Handing out a model is separate from all this and compares
 * class names along the inheritance chain.
 */
#include "ui/base/zq_ui_behaviour.h"

#include "ui/binding/zq_model_binder.h"

namespace ZqFrame {
namespace {

// The cast goes across from the object to its property interface. An owner that does not implement
// the interface gives an empty span, so both binding passes simply loop over nothing.
std::span<const UIObjectProperty> MarkedPropertiesOf(const Engine::Ref<Engine::Object>& owner) {
    const auto* marked = dynamic_cast<const IUIObjectProperties*>(owner.Get());
    return marked ? marked->MarkedProperties() : std::span<const UIObjectProperty>();
}

} // namespace

void ZqUIBehaviour::OnCreate() {
    ZqRegistBehaviour::OnCreate();
    InitObjectProperty();
}

void ZqUIBehaviour::InitObjectProperty() {
    if (_propertyInited) {
        return;
    }
    // Raised before the binding runs, so it records that the binding was tried, not that every
    // name was found.
    _propertyInited = true;
    InitObjectProperty(Engine::Ref<Engine::Object>(this), Engine::Ref<Engine::SceneObject>(sceneObject()));
}

void ZqUIBehaviour::InitObjectProperty(const Engine::Ref<Engine::Object>& owner,
                                       const Engine::Ref<Engine::SceneObject>& root) {
    if (!owner || !root) {
        return;
    }
    const Engine::Ref<GameObjectList> list = root->GetComponent<GameObjectList>();
    // The list replaces the search rather than coming before it: a name that the list lacks is not
    // looked up in the hierarchy afterwards.
    if (list) {
        AssignGameObjectProperty(owner, list);
    } else {
        AssignGameObjectProperty(owner, root);
    }
}

void ZqUIBehaviour::AssignGameObjectProperty(const Engine::Ref<Engine::Object>& owner,
                                             const Engine::Ref<GameObjectList>& list) {
    if (!owner || !list) {
        return;
    }
    for (const UIObjectProperty& property : MarkedPropertiesOf(owner)) {
        const Engine::Ref<Engine::SceneObject> found =
            FindGameObjectByName(property.ObjectName, list->GameObjectLst);
        if (found) {
            property.Store(*owner, *found);
        }
    }
}

void ZqUIBehaviour::AssignGameObjectProperty(const Engine::Ref<Engine::Object>& owner,
                                             const Engine::Ref<Engine::SceneObject>& root) {
    if (!owner || !root) {
        return;
    }
    for (const UIObjectProperty& property : MarkedPropertiesOf(owner)) {
        const Engine::Ref<Engine::Transform> found =
            FindTransform(Engine::Ref<Engine::Transform>(root->transform()), property.ObjectName);
        if (found) {
            property.Store(*owner, found->sceneObject());
        }
    }
}

Engine::Ref<Engine::SceneObject>
ZqUIBehaviour::FindGameObjectByName(const std::string& name,
                                    const std::vector<Engine::Weak<Engine::SceneObject>>& list) {
    for (const Engine::Weak<Engine::SceneObject>& entry : list) {
        // The entry is tested before its name is read, because a weak entry may be empty or its
        // object gone.
        if (entry && entry->Name() == name) {
            return entry.Lock();
        }
    }
    return nullptr;
}

Engine::Ref<Engine::Transform> ZqUIBehaviour::FindTransform(const Engine::Ref<Engine::Transform>& root,
                                                            const std::string& name) {
    if (!root) {
        return nullptr;
    }
    // Trying this level first decides between equal names. If the root has the children A and
    // Icon, and A holds an Icon of its own, the root's Icon is returned although A comes first.
    // Without it, the loop below enters A and returns the inner one.
    if (Engine::Ref<Engine::Transform> direct = root->Find(name)) {
        return direct;
    }
    // The whole name is tried again from each child, so a path such as "Row/Text" matches at any
    // depth where a Row directly holds a Text.
    for (int index = 0; index < root->ChildCount(); ++index) {
        if (Engine::Ref<Engine::Transform> deeper =
                FindTransform(Engine::Ref<Engine::Transform>(root->GetChild(index)), name)) {
            return deeper;
        }
    }
    return nullptr;
}

Engine::Ref<Engine::SceneObject> ZqUIBehaviour::GetChild(const std::string& name) const {
    return GetChild(Engine::Ref<Engine::Transform>(transform()), name);
}

Engine::Ref<Engine::SceneObject> ZqUIBehaviour::GetChild(const Engine::Ref<Engine::Transform>& root,
                                                         const std::string& name) {
    const Engine::Ref<Engine::Transform> found = FindTransform(root, name);
    return found ? Engine::Ref<Engine::SceneObject>(found->sceneObject()) : nullptr;
}

Engine::Ref<Engine::Component> ZqUIBehaviour::GetChildComponent(const std::string& name,
                                                                const Engine::Type& type) const {
    return GetChildComponent(Engine::Ref<Engine::Transform>(transform()), name, type);
}

Engine::Ref<Engine::Component> ZqUIBehaviour::GetChildComponent(const Engine::Ref<Engine::Transform>& root,
                                                                const std::string& name,
                                                                const Engine::Type& type) {
    const Engine::Ref<Engine::Transform> found = FindTransform(root, name);
    return found ? found->GetComponent(type) : nullptr;
}

void ZqUIBehaviour::SetBindersModel(const Engine::Ref<ZqPlugins::IObservableModel>& model) {
    // The class is read from the object behind the interface. A null model fails this cast too, so
    // passing null leaves the binders with the model they have and does not clear them.
    const auto* object = dynamic_cast<const Engine::Object*>(model.Get());
    if (!object) {
        return;
    }
    const Engine::Type& modelClass = object->GetType();
    for (const Engine::Ref<ZqPlugins::ZqModelBinder>& binder :
         GetComponentsInChildren<ZqPlugins::ZqModelBinder>(true)) {
        if (IsSameModel(binder->ModelFullName, modelClass)) {
            binder->SetModel(model);
        }
    }
}

bool ZqUIBehaviour::IsSameModel(const std::string& binderModelName, const Engine::Type& modelClass) {
    // The walk ends at the type that has no base, before its name is compared. With the chain
    // Object, ModelBase, HeroModel, a binder that names HeroModel or ModelBase matches a
    // HeroModel, and one that names Object does not.
    for (Engine::TypeRef type(&modelClass); type && type->BaseType(); type = type->BaseType()) {
        if (type->FullName() == binderModelName) {
            return true;
        }
    }
    return false;
}

} // namespace ZqFrame
