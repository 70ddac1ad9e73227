/*
 * Recolours a graphic's mesh by height, mixing each vertex between the two colours by its place
 * between the lowest and highest vertex. The setters store a colour and then redraw. Code that
 * writes the colour fields directly has to mark the vertices dirty itself.
 */
#include "ui/effects/gradient.h"

#include <algorithm>
#include <cmath>

namespace ZqPlugins {

namespace {

// Rounds to the nearest step: from 0 to 255 at t 0.5 gives 127.5, so 128.
std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(from) + (static_cast<float>(to) - from) * t));
}

} // namespace

void Gradient::SetTopColor(Engine::Color32 color) {
    topColor = color;
    Redraw();
}

void Gradient::SetBottomColor(Engine::Color32 color) {
    bottomColor = color;
    Redraw();
}

void Gradient::ModifyMesh(Engine::VertexHelper& helper) {
    if (!IsActive()) {
        return;
    }
    std::vector<Engine::UIVertex> stream;
    helper.GetUIVertexStream(stream);
    if (stream.empty()) {
        return;
    }
    const auto [lowest, highest] =
        std::minmax_element(stream.begin(), stream.end(),
                            [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
    const float bottom = lowest->position.y;
    const float height = highest->position.y - bottom;
    for (Engine::UIVertex& vertex : stream) {
        // A mesh without height takes the bottom colour throughout instead of dividing by zero.
        const float t = height > 0 ? (vertex.position.y - bottom) / height : 0;
        vertex.color = {Mix(bottomColor.r, topColor.r, t), Mix(bottomColor.g, topColor.g, t),
                        Mix(bottomColor.b, topColor.b, t), Mix(bottomColor.a, topColor.a, t)};
    }
    helper.AddUIVertexTriangleStream(stream);
}

} // namespace ZqPlugins
