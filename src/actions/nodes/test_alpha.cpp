/*
 * Multiplies each graphic's current alpha afresh every tick, so the fade is geometric: 1, 0.99,
 * 0.9801.
 */
#include "actions/nodes/test_alpha.h"

#include "canvas/graphic.h"

namespace ZqAction {

void TestAlpha::Tick() {
    for (const Engine::Ref<Engine::Graphic>& graphic : GetComponentsInChildren<Engine::Graphic>()) {
        const Engine::Color color = graphic->GetColor();
        graphic->SetColor(color.WithAlpha(color.a * 0.99f));
    }
}

} // namespace ZqAction
