/*
 * Carries out what scene objects, components and assets have in common: identity, destruction,
 * survival of scene loads, and copying. Delayed destruction is left to the world, while the
 * immediate kind calls the virtual DestroyNow. Instantiate copies a whole tree if the original
 * belongs to a scene object, and a single asset otherwise.
 */
#include "scene/engine_object.h"

#include "reflect/member.h"
#include "reflect/storage.h"
#include "runtime/main_thread.h"
#include "scene/cloner.h"
#include "scene/scene_object.h"
#include "scene/world.h"

namespace Engine {
namespace {

// Atomic, so that objects made on different threads get different numbers. The first gets 1.
std::atomic<int> lastInstanceId = 0;

} // namespace

EngineObject::EngineObject() : _instanceId(++lastInstanceId) {}

std::string EngineObject::ToString() const {
    return Name() + " (" + GetType().FullName() + ")";
}

void EngineObject::Destroy(const Ref<EngineObject>& object, float delay) {
    if (object) {
        World::Get().ScheduleDestruction(*object, delay);
    }
}

void EngineObject::DestroyImmediate(const Ref<EngineObject>& object) {
    if (!object) {
        return;
    }
    // Comes before DestroyNow, so that the object outlasts its own clean-up even if that drops the
    // other references.
    MainThread::ReleaseLater(object);
    object->DestroyNow();
}

void EngineObject::DontDestroyOnLoad(const Ref<EngineObject>& object) {
    if (const Ref<SceneObject> owner = SceneObject::Of(object)) {
        owner->_survivesLoads = true;
    }
}

Ref<EngineObject> EngineObject::Instantiate(EngineObject& original, const Ref<Transform>& parent,
                                            bool keepWorldPose) {
    if (original.IsDestroyed()) {
        Detail::ThrowEmptyReference(true);
    }
    Cloner cloner;
    const Ref<SceneObject> tree = SceneObject::Of(original);
    if (!tree) {
        return cloner.CopyAsset(original);
    }

    const Ref<SceneObject> copy = cloner.CopyTree(*tree);
    copy->SetName(tree->Name() + "(Clone)");
    // With a parent given, the caller decides. Without one, the copy of a child becomes a root,
    // where its local position would mean another place, so it takes the original's world pose; a
    // root's local pose already is its world pose.
    const bool takesWorldPose = parent ? keepWorldPose : tree->ParentObject() != nullptr;
    copy->EnterScene(parent, takesWorldPose ? &tree->transform() : nullptr);
    return cloner.CopyOf(original);
}

void EngineObject::ReleaseHeld() {
    const Type& type = GetType();
    if (!type.Shape().fromObject) {
        return;
    }
    void* self = type.Shape().fromObject(this);
    for (const Member* field : type.SavedFields()) {
        ResetToDefault(field->ValueType(), field->AddressIn(self));
    }
}

void EngineObject::DestroyNow() {
    MarkDestroyed();
}

} // namespace Engine
