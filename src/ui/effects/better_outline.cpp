/*
 * Passes eight offsets, four diagonal and four along the axes, to the shadow's copy routine when
 * the effect is active.
 */
#include "ui/effects/better_outline.h"

void BetterOutline::ModifyMesh(Engine::VertexHelper& helper) {
    if (!IsActive()) {
        return;
    }
    const Engine::Vector2 d = EffectDistance();
    const Engine::Vector2 offsets[] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y},
                                       {d.x, 0},   {-d.x, 0},   {0, d.y},    {0, -d.y}};
    AddCopies(helper, offsets);
}
