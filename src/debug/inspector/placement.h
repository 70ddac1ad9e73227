#pragma once

#include "scene/engine_object.h"
#include "scene/transform.h"

namespace ZqFrame::Extensions::GameDebug {

/// The inspector's rows, windows, blocks and fields sit at their parent's origin at its scale, active.
inline void PlaceUnder(Engine::Transform& placed, const Engine::Ref<Engine::Transform>& parent) {
    placed.SetParent(parent, false);
    placed.SetLocalScale(Engine::Vector3::One());
    placed.SetLocalPosition(Engine::Vector3::Zero());
    placed.sceneObject().SetActive(true);
}

/// A copy of a template, placed under `parent`.
template <class T>
Engine::Ref<T> PlaceCopy(T& original, const Engine::Ref<Engine::Transform>& parent) {
    const Engine::Ref<T> copy = Engine::Clone(original, parent);
    PlaceUnder(copy->transform(), parent);
    return copy;
}

} // namespace ZqFrame::Extensions::GameDebug
