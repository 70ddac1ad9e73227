#pragma once

#include "canvas/rect_transform.h"
#include "canvas/ui_behaviour.h"
#include "math/shapes.h"
#include "physics/collider.h"
#include "render/renderer.h"

#include <vector>

namespace ZqFrame {

class Container3DCollider;

/// Shows 3D objects inside a UI rectangle: it holds them under a child named "container" and scales and moves
/// that child so that the box of what it holds fills the rectangle, centred on its pivot. It refits when an
/// object is added and whenever the rectangle changes size. The fit works in world axes, for a rectangle that
/// is not rotated against the world; the aspect ratio is not kept.
class ZQ_CLASS Container3D : public Engine::UIBehaviour {
public:
    enum class AlignMode { ByRenderer, ByCollider, ByContainer3DCollider };

    /// The smallest content width or height, in world units, and rectangle width or height, in UI units.
    static constexpr float ModelEpsilon = 0.00001f;
    static constexpr float UIEpsilon = 0.001f;

    /// An object counts when the bit of its layer is set.
    int layerMask = -1;
    AlignMode alignMode = AlignMode::ByRenderer;
    /// The depth offset as a share of the content's depth, and in world units.
    float ZOffsetRatio = 0;
    /// The blend of the x scale (0) and the y scale (1) that z takes.
    float ZMatch = 0.5f;
    float ZOffsetValue = 0;
    /// The objects handed in.
    std::vector<Engine::Weak<Engine::SceneObject>> contents;

    /// The child that holds the content, made when missing.
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> container();

    /// Puts the object under the container at its origin, keeping its world rotation, and refits.
    void AddObject(const Engine::Ref<Engine::SceneObject>& object);
    /// Destroys the content still under the container and forgets the rest; no refit.
    void ClearObjects();
    void UpdateContainer();

    Engine::Ref<Engine::SceneObject> GetMeauseRoot() { return container(); }
    void GetBounds(std::vector<Engine::Bounds>& bounds);
    static Engine::Bounds calcuBounds(const std::vector<Engine::Bounds>& bounds);
    bool checkMask(int layer) const;

    ZQ_NATIVE void OnRectTransformDimensionsChange() override;

protected:
    void OnFirstFrame() override { _running = true; }

private:
    bool _running = false;
    std::vector<Engine::Bounds> _boundsCache;
    Engine::Weak<Engine::SceneObject> _container;
};

} // namespace ZqFrame
