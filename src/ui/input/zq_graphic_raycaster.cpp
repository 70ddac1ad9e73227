/*
 * Lets the base class append its hits to the list, then rewrites only the entries from the old
 * size onward.
 */
#include "ui/input/zq_graphic_raycaster.h"

#include "ui/input/hit_distance.h"

namespace ZqFrame {

void ZqGraphicRaycaster::Raycast(Engine::PointerEventData& eventData,
                                 std::vector<Engine::RaycastResult>& results) {
    const std::size_t first = results.size();
    GraphicRaycaster::Raycast(eventData, results);
    for (std::size_t index = first; index < results.size(); ++index) {
        Engine::RaycastResult& hit = results[index];
        // Distances 1.23456 and 1.23459 both become 12345 and so tie.
        hit.distance = QuantizeHitDistance(hit.distance);
        hit.worldPosition = {};
        hit.worldNormal = {};
        hit.displayIndex = 0;
    }
}

} // namespace ZqFrame
