/*
 * Hands each gravity setting and ray query on to the one `PhysicsScene`, which holds all the
 * state, and registers the asset format of physics materials during static initialization.
 */
#include "physics/physics.h"

#include "bundle/asset_format.h"
#include "physics/physics_scene.h"

namespace Engine {
namespace {

const bool registered =
    AssetFormat::Register(AssetFormat::ForFields(".physicsmaterial", TypeOf<PhysicsMaterial>()));

} // namespace

Ref<Rigidbody> RaycastHit::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

Vector3 Physics::Gravity() {
    return PhysicsScene::Get().Gravity();
}

void Physics::SetGravity(Vector3 gravity) {
    PhysicsScene::Get().SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    return PhysicsScene::Get().queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    PhysicsScene::Get().queriesHitTriggers = hit;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // `false` asks for the nearest hit alone, so the list holds one entry at most.
    std::vector<RaycastHit> hits = PhysicsScene::Get().Raycast(ray, maxDistance, layerMask, false);
    if (hits.empty()) {
        return false;
    }
    // Reached only on a hit: after a miss, the caller's `hit` is as it was.
    hit = std::move(hits.front());
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    return !PhysicsScene::Get().Raycast(ray, maxDistance, layerMask, false).empty();
}

// `true` keeps every hit along the ray, and the scene sorts them by distance.
std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return PhysicsScene::Get().Raycast(ray, maxDistance, layerMask, true);
}

} // namespace Engine
