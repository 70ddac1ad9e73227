#pragma once

#include "scene/scene_object.h"

#include <unordered_map>

namespace Engine {

/// Makes one copy, field by field through the registry. `EngineObject::Instantiate` is its public face.
class Cloner {
public:
    /// The copy is in no scene yet.
    Ref<SceneObject> CopyTree(SceneObject& original);
    Ref<EngineObject> CopyAsset(EngineObject& original);

    /// What a member of the copied tree has become.
    Ref<EngineObject> CopyOf(EngineObject& original) const;

private:
    Ref<SceneObject> CopyStructure(const SceneObject& original, SceneObject* parent);
    void CopyFields(Object& from, Object& to);
    void CopyValue(const Type& type, void* from, void* to);
    void CopyReference(const Type& type, void* from, void* to);
    void CopySavedCalls(const EventBase& from, EventBase& to) const;
    Object* Remap(Object* original) const;

    std::unordered_map<const Object*, Ref<Object>> _copies;
};

} // namespace Engine
