#include "immediate/gui_drawing.h"

#include "canvas/graphic.h"
#include "host/screen.h"
#include "host/window.h"
#include "render/gpu.h"
#include "render/graphics.h"
#include "scene/frame_loop.h"
#include "scene/time.h"

#include <cmath>

namespace Engine {
namespace {

/// A caret shows for half of each second.
constexpr double CaretPeriod = 1.0;

/// What the controls are drawn with: a copy of the interface's material, given a plain white texture for the
/// backgrounds and the font's for the text.
struct Brushes {
    Ref<Mesh> mesh = New<Mesh>();
    Ref<Material> material = New<Material>(*Graphic::DefaultGraphicMaterial());
    TextGenerator generator;
};

/// Made at the first drawing, and let go of with the scene, while the graphics context still stands.
Brushes& Tools() {
    static std::optional<Brushes> brushes;
    [[maybe_unused]] static const bool hooked = [] {
        FrameLoop::On(FramePhase::Shutdown) += [] { brushes.reset(); };
        return true;
    }();
    if (!brushes) {
        brushes.emplace();
    }
    return *brushes;
}

/// Pixels from the lower left corner of the screen to clip space.
Matrix4 ScreenProjection() {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    Matrix4 projection;
    projection.columns[0] = {2 / width, 0, 0, 0};
    projection.columns[1] = {0, 2 / height, 0, 0};
    projection.columns[2] = {0, 0, -1, 0};
    projection.columns[3] = {-1, -1, 0, 1};
    return projection;
}

/// Draws quads whose corners come four at a time.
void DrawQuads(std::vector<Vector3> corners, std::vector<Vector2> uv, std::vector<Color32> colors,
               const Ref<Texture>& texture) {
    if (corners.empty()) {
        return;
    }
    std::vector<int> triangles;
    for (int first = 0; first < static_cast<int>(corners.size()); first += 4) {
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    Mesh& mesh = *Tools().mesh;
    mesh.SetTriangles({});
    mesh.SetVertices(std::move(corners));
    mesh.SetUv(std::move(uv));
    mesh.SetColors32(std::move(colors));
    mesh.SetTriangles(std::move(triangles));
    Material& material = *Tools().material;
    material.SetMainTexture(texture);
    Graphics::DrawMeshNow(mesh, {}, material, ScreenProjection());
}

Color BackgroundOf(const GuiControl& control) {
    const GuiStyle& style = control.style;
    return control.isActive    ? style.activeBackground
           : control.isHovered ? style.hoverBackground
                               : style.background;
}

void DrawBackground(const GuiControl& control, float bottom) {
    const Color color = BackgroundOf(control) * control.tint;
    if (color.a <= 0) {
        return;
    }
    const Rect& place = control.position;
    const Color32 shade(color);
    DrawQuads({{place.x, bottom, 0},
               {place.XMax(), bottom, 0},
               {place.XMax(), bottom + place.height, 0},
               {place.x, bottom + place.height, 0}},
              {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {shade, shade, shade, shade}, Texture2D::WhiteTexture());
}

void DrawText(const GuiControl& control, float bottom) {
    std::string text = control.text;
    const bool showsCaret = control.kind == GuiControlKind::TextField && control.isActive &&
                            std::fmod(Time::ExactUnscaledNow(), CaretPeriod) < CaretPeriod / 2;
    if (showsCaret) {
        text += "|";
    }
    if (text.empty()) {
        return;
    }
    const GuiStyle& style = control.style;
    const float padding = style.padding;
    TextGenerationSettings settings;
    settings.font = Font::Default();
    settings.fontSize = style.fontSize;
    settings.color = style.textColor * control.tint;
    settings.richText = false;
    settings.textAnchor = style.alignment;
    settings.horizontalOverflow = style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.generationExtents = {std::max(control.position.width - 2 * padding, 0.0f),
                                  std::max(control.position.height - 2 * padding, 0.0f)};
    settings.pivot = {0, 0};
    TextGenerator& generator = Tools().generator;
    if (!generator.Populate(text, settings)) {
        return;
    }
    std::vector<Vector3> corners;
    std::vector<Vector2> uv;
    std::vector<Color32> colors;
    const Vector3 origin(control.position.x + padding, bottom + padding, 0);
    for (const UIVertex& vertex : generator.Verts()) {
        corners.push_back(vertex.position + origin);
        uv.push_back(vertex.uv0);
        colors.push_back(vertex.color);
    }
    DrawQuads(std::move(corners), std::move(uv), std::move(colors), settings.font->MainTexture());
}

} // namespace

void DrawGuiControls(const std::vector<GuiControl>& controls) {
    if (controls.empty() || !Window::IsOpen()) {
        return;
    }
    std::vector<const GuiControl*> order;
    for (const GuiControl& control : controls) {
        order.push_back(&control);
    }
    std::ranges::stable_sort(order, std::greater<>(), &GuiControl::depth);
    // The frame's queued drawing goes to the driver before the text lays out and uploads new glyphs: the
    // software driver loses memory when a texture changes under queued work.
    glFlush();
    const auto height = static_cast<float>(Screen::Height());
    for (const GuiControl* control : order) {
        const float bottom = height - control->position.YMax();
        DrawBackground(*control, bottom);
        DrawText(*control, bottom);
    }
}

} // namespace Engine
