/*
 * Copies an asset or a whole scene tree with the help of one map from originals to their copies.
 * For a tree, the structure is built and recorded first and the saved fields are copied second, so
 * a reference to any object or component in it can be redirected, whichever way it points.
 * References to what is not in the map are kept, except that data objects are copied when first
 * met.
 */
#include "scene/cloner.h"

#include "reflect/member.h"
#include "reflect/storage.h"
#include "scene/saved_call.h"

namespace Engine {

Ref<SceneObject> Cloner::CopyTree(SceneObject& original) {
    const Ref<SceneObject> copy = CopyStructure(original, nullptr);
    // Inactive children are included, because CopyStructure has made copies of them too.
    for (const Ref<Component>& component : original.GetComponentsInChildren<Component>(true)) {
        CopyFields(*component, *CopyOf(*component));
    }
    copy->FinishLoading();
    return copy;
}

Ref<EngineObject> Cloner::CopyAsset(EngineObject& original) {
    const Ref<EngineObject> copy = original.GetType().CreateInstance().As<EngineObject>();
    // Recorded before its fields are copied, so that an asset that refers to itself ends up
    // pointing at the copy.
    _copies[&original] = copy;
    CopyFields(original, *copy);
    copy->SetName(original.Name() + "(Clone)");
    return copy;
}

Ref<EngineObject> Cloner::CopyOf(EngineObject& original) const {
    return static_cast<EngineObject*>(Remap(&original));
}

Ref<SceneObject> Cloner::CopyStructure(const SceneObject& original, SceneObject* parent) {
    const Ref<SceneObject> copy = SceneObject::MakeDetached(original.Name(), parent);
    copy->SetActive(original.ActiveSelf());
    copy->SetTag(original.Tag());
    copy->SetLayer(original.Layer());
    _copies[&original] = copy;
    for (const Ref<Component>& component : original.Components()) {
        _copies[component.Get()] =
            copy->AttachForLoading(component->GetType().CreateInstance().As<Component>());
    }
    for (const Ref<SceneObject>& child : original.Children()) {
        CopyStructure(*child, copy.Get());
    }
    return copy;
}

void Cloner::CopyFields(Object& from, Object& to) {
    for (const Member* field : from.GetType().SavedFields()) {
        // A field's address counts from the class that declares it, which need not start where the
        // Object does, so both pointers are converted first.
        const auto self = field->DeclaringType().Shape().fromObject;
        CopyValue(field->ValueType(), field->AddressIn(self(&from)), field->AddressIn(self(&to)));
    }
}

void Cloner::CopyValue(const Type& type, void* from, void* to) {
    const TypeShape& shape = type.Shape();
    if (shape.kind == TypeKind::Event) {
        return CopySavedCalls(*static_cast<EventBase*>(from), *static_cast<EventBase*>(to));
    }
    if (shape.kind == TypeKind::Ref || shape.kind == TypeKind::Weak) {
        return CopyReference(type, from, to);
    }

    // The plain assignment gives a list its length and a map its keys, still with the original
    // references; the steps below then correct the contents in place. For a list of a and b where
    // only a is in the tree, it first yields a, b and then a's copy, b.
    shape.assign(to, from);
    if (shape.isTrivial || (shape.element && shape.element->Shape().isTrivial)) {
        return;
    }
    if (shape.kind == TypeKind::Record) {
        for (const Member* field : type.SavedFields()) {
            CopyValue(field->ValueType(), field->AddressIn(from), field->AddressIn(to));
        }
    } else if (shape.list) {
        for (std::size_t i = 0; i < shape.list->count(from); ++i) {
            CopyValue(type.Element(), shape.list->at(from, i), shape.list->at(to, i));
        }
    } else if (shape.map) {
        shape.map->forEach(from, [&](const void* key, void* value) {
            // The lookup relies on the assignment above having put the same keys in the target.
            CopyValue(type.Element(), value, shape.map->find(to, key));
        });
    }
}

void Cloner::CopyReference(const Type& type, void* from, void* to) {
    Object* original = LoadReference(type, from);
    if (original && type.Element().Shape().isData && !_copies.contains(original)) {
        // The map entry is made before the fields are copied. This ends cycles, and two fields
        // that share one data object share one copy as well.
        const Ref<Object> copy = _copies[original] = original->GetType().CreateInstance();
        CopyFields(*original, *copy);
    }
    StoreReference(type, to, Remap(original));
}

void Cloner::CopySavedCalls(const EventBase& from, EventBase& to) const {
    to.Clear();
    for (const Ref<Callable>& listener : from.Callables()) {
        // Only saved calls are carried over; other listeners on the original are left out of the
        // copy.
        if (const Ref<SavedCall> saved = listener.As<SavedCall>()) {
            to.AddCallable(saved->Remapped([this](Object* object) { return Remap(object); }));
        }
    }
}

Object* Cloner::Remap(Object* original) const {
    // Null is never a key, so a null reference stays null.
    const auto found = _copies.find(original);
    return found == _copies.end() ? original : found->second.Stored();
}

} // namespace Engine
