/*
 * Writes m_queue to each non-null material of the child renderers on every tick, overriding
 * changes made between ticks.
 */
#include "media/effect_materials/set_render_queue.h"

#include "render/renderer.h"

void SetRenderQueue::Tick() {
    for (const auto& renderer : GetComponentsInChildren<Engine::Renderer>()) {
        for (const auto& material : renderer->Materials()) {
            if (material) {
                material->SetRenderQueue(m_queue);
            }
        }
    }
}
