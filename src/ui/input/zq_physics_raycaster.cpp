/*
 * Lets the base class append its hits, then overwrites the ranking fields of those new entries
 * alone, using the sort layer component found on each hit object.
 */
#include "ui/input/zq_physics_raycaster.h"

#include "ui/input/hit_distance.h"
#include "ui/input/zq_physics_sort_layer.h"

namespace ZqFrame {

void ZqPhysicsRaycaster::Raycast(Engine::PointerEventData& eventData,
                                 std::vector<Engine::RaycastResult>& results) {
    const std::size_t first = results.size();
    PhysicsRaycaster::Raycast(eventData, results);
    for (std::size_t index = first; index < results.size(); ++index) {
        Engine::RaycastResult& hit = results[index];
        // The weak reference may be empty, and such a hit ranks as layer 0, order 0.
        const Engine::Ref<Engine::SceneObject> hitObject = hit.gameObject.Lock();
        const Engine::Ref<ZqPlugins::ZqPhysicsSortLayer> layer =
            hitObject ? hitObject->GetComponent<ZqPlugins::ZqPhysicsSortLayer>() : nullptr;
        hit.distance = QuantizeHitDistance(hit.distance);
        hit.sortingLayer = layer ? layer->sortingLayer : 0;
        hit.sortingOrder = layer ? layer->sortingOrder : 0;
        // Equal for all hits of this raycaster, so depth cannot separate them.
        hit.depth = 0;
        hit.displayIndex = 0;
    }
}

} // namespace ZqFrame
