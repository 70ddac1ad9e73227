#include "immediate/gui_drawing.h"

#include "canvas/graphic.h"
#include "host/screen.h"
#include "host/window.h"
#include "render/graphics.h"
#include "scene/time.h"

#include <cmath>

namespace Engine {
namespace {

/// A caret shows for half of each second.
constexpr double CaretPeriod = 1.0;

/// What the controls are drawn with: one material for the plain backgrounds, one for the text.
struct Brushes {
    Ref<Mesh> mesh = New<Mesh>();
    Ref<Material> plain = New<Material>(*Graphic::DefaultGraphicMaterial());
    Ref<Material> lettering = New<Material>(*Graphic::DefaultGraphicMaterial());
    TextGenerator generator;

    Brushes() { plain->SetMainTexture(Texture2D::WhiteTexture()); }
};

Brushes& Tools() {
    static Brushes brushes;
    return brushes;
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
               Material& material) {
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
              {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {shade, shade, shade, shade}, *Tools().plain);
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
    Tools().lettering->SetMainTexture(settings.font->MainTexture());
    DrawQuads(std::move(corners), std::move(uv), std::move(colors), *Tools().lettering);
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
    const auto height = static_cast<float>(Screen::Height());
    for (const GuiControl* control : order) {
        const float bottom = height - control->position.YMax();
        DrawBackground(*control, bottom);
        DrawText(*control, bottom);
    }
}

} // namespace Engine
