#pragma once

#include "scene/behaviour.h"
#include "scene/scene_object.h"

/// The root of a pose copy: each `TransformSyncItem` at or below it copies its pose onto the object at its
/// path under `target`.
class ZQ_CLASS TransformSync : public Engine::Behaviour {
public:
    Engine::Weak<Engine::SceneObject> target;

    /// Every item, hidden ones too.
    void Sync();
};

/// Copies its own pose onto the object at `targetPath` under the nearest `TransformSync` above it.
class ZQ_CLASS TransformSyncItem : public Engine::Behaviour {
public:
    /// Child names from the sync's target, joined by "/".
    std::string targetPath;
    /// Copies the local position and rotation rather than the world ones.
    bool local = false;

    void DoSync();
};
