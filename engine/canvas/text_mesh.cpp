/*
 * Turns a string into a mesh of textured quads. Changed text, the other setters, loading,
 * activation and a rebuilt font texture all lead to one rebuild, which lays the text out, scales
 * the quads to world units and refills the same mesh object. Activation hands that mesh and a
 * material to the object's filter and renderer, so later rebuilds need not attach them again.
 */
#include "canvas/text_mesh.h"

#include "render/mesh_renderer.h"
#include "scene/scene_object.h"

namespace Engine {
namespace {

constexpr float PixelsPerCharacterUnit = 10;

/// The point of the text that an anchor puts at the object.
Vector2 PivotOf(TextAnchor anchor) {
    // Relies on the enum's order, rows of three from the top: MiddleRight is 5, so 5 % 3 = 2 gives
    // x = 1 and 5 / 3 = 1 gives y = 0.5.
    const auto index = static_cast<int>(anchor);
    return {static_cast<float>(index % 3) * 0.5f, 1 - static_cast<float>(index / 3) * 0.5f};
}

} // namespace

TextMesh::TextMesh() : _font(Font::Default()), _mesh(New<Mesh>()) {
    // The event is shared by all fonts, hence the check. The delegate is a member because the
    // destructor must remove the same one; left behind, it would call through a dangling `this`.
    _onRebuilt = [this](Font& font) {
        if (&font == _font.Get()) {
            Rebuild();
        }
    };
    Font::TextureRebuilt += _onRebuilt;
}

TextMesh::~TextMesh() {
    Font::TextureRebuilt -= _onRebuilt;
}

void TextMesh::SetText(const std::string& text) {
    if (_text != text) {
        _text = text;
        Rebuild();
    }
}

void TextMesh::SetFont(const Ref<Font>& font) {
    _font = font;
    Rebuild();
}

void TextMesh::SetFontSize(int size) {
    _fontSize = size;
    Rebuild();
}

void TextMesh::SetCharacterSize(float size) {
    _characterSize = size;
    Rebuild();
}

void TextMesh::SetAnchor(TextAnchor anchor) {
    _anchor = anchor;
    Rebuild();
}

void TextMesh::SetColor(Color color) {
    _color = color;
    Rebuild();
}

void TextMesh::SetRichText(bool rich) {
    _richText = rich;
    Rebuild();
}

void TextMesh::OnFieldsLoaded() {
    Rebuild();
}

void TextMesh::OnActivate() {
    sceneObject().GetOrAddComponent<MeshFilter>()->SetSharedMesh(_mesh);
    const Ref<MeshRenderer> renderer = sceneObject().GetOrAddComponent<MeshRenderer>();
    // Made once and kept for later activations; it must exist before the rebuild below, which puts
    // the font's texture on it.
    if (!_material) {
        _material = New<Material>(Shader::Find("Sprites/Default"));
    }
    renderer->SetSharedMaterial(_material);
    Rebuild();
}

void TextMesh::Rebuild() {
    // Cleared before the font check, so that without a font the mesh is empty instead of keeping
    // old glyphs.
    _mesh->Clear();
    if (!_font) {
        return;
    }
    const TextGenerationSettings settings{.font = _font,
                                          .fontSize = _fontSize,
                                          .color = _color,
                                          .richText = _richText,
                                          .textAnchor = _anchor,
                                          .horizontalOverflow = HorizontalWrapMode::Overflow,
                                          .verticalOverflow = VerticalWrapMode::Overflow,
                                          .pivot = PivotOf(_anchor)};
    _generator.Populate(_text, settings);
    const float scale = _characterSize / PixelsPerCharacterUnit;
    std::vector<Vector3> positions;
    std::vector<Color32> colors;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (const UIVertex& vertex : _generator.Verts()) {
        positions.push_back(vertex.position * scale);
        colors.push_back(vertex.color);
        uv.push_back(vertex.uv0);
    }
    // With 8 vertices, `first` is 0 and then 4, and the second glyph's triangles are 4, 5, 6 and
    // 6, 7, 4.
    for (int first = 0; first + 3 < static_cast<int>(positions.size()); first += 4) {
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    _mesh->SetVertices(std::move(positions));
    _mesh->SetColors32(std::move(colors));
    _mesh->SetUv(std::move(uv));
    _mesh->SetTriangles(std::move(triangles));
    _mesh->RecalculateBounds();
    if (_material) {
        _material->SetMainTexture(_font->MainTexture());
    }
}

} // namespace Engine
