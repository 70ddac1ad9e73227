#pragma once

#include "math/shapes.h"
#include "physics/collider.h"

#include <limits>
#include <vector>

namespace Engine {

class Rigidbody;

/// Where a ray met a collider.
struct ZQ_CLASS RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Ref<Engine::Collider> collider;

    /// The collider's rigid body, or none.
    ZQ_PROPERTY Ref<Rigidbody> GetRigidbody() const;
};

/// The physics of the scene, stepped in the fixed step of the frame loop.
class ZQ_CLASS Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// (0, -9.81, 0) at first.
    ZQ_PROPERTY static Vector3 Gravity();
    ZQ_PROPERTY static void SetGravity(Vector3 gravity);
    /// Whether rays hit triggers. True at first.
    ZQ_PROPERTY static bool QueriesHitTriggers();
    ZQ_PROPERTY static void SetQueriesHitTriggers(bool hit);

    /// The first collider along the ray on a layer of `layerMask`, as the last physics step left them.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = AllLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers);
    /// Nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = AllLayers);
};

} // namespace Engine
