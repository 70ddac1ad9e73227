/*
 * Draws a string as quads from a font's texture. Setters store a value and mark what depends on
 * it, and OnPopulateMesh later lays the text out with one generator while the preferred sizes use
 * another. Both go through GetGenerationSettings and FontInUse, so measuring and drawing agree on
 * the font. A rebuilt font texture also marks the vertices, as their texture coordinates are out
 * of date by then.
 */
#include "canvas/text.h"

#include "canvas/canvas.h"
#include "canvas/rect_transform.h"

namespace Engine {

Text::Text() : _font(Font::Default()) {
    // A styled text draws with a face of its own, so that is the one whose rebuilt texture moves its glyphs.
    _onRebuilt = [this](Font& font) {
        if (&font == FontInUse().Get()) {
            SetVerticesDirty();
        }
    };
    Font::TextureRebuilt += _onRebuilt;
}

Text::~Text() {
    // The handler holds `this`, so it must be gone from the shared event before the object is.
    Font::TextureRebuilt -= _onRebuilt;
}

void Text::SetText(const std::string& text) {
    // Setting the same text again costs no rebuild.
    if (_text != text) {
        _text = text;
        SetVerticesDirty();
        SetLayoutDirty();
    }
}

void Text::SetFont(const Ref<Font>& font) {
    _font = font;
    SetAllDirty();
}

void Text::SetFontSize(int size) {
    _fontSize = size;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFontStyle(FontStyle style) {
    _fontStyle = style;
    SetVerticesDirty();
    // The style can switch FontInUse to another face, and the texture changes with it.
    SetMaterialDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetSupportRichText(bool rich) {
    _richText = rich;
    SetVerticesDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    _horizontalOverflow = mode;
    SetVerticesDirty();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    _verticalOverflow = mode;
    SetVerticesDirty();
}

float Text::PixelsPerUnit() const {
    const Ref<Canvas> canvas = GetCanvas();
    return canvas ? canvas->ScaleFactor() : 1;
}

const Ref<Font>& Text::FontInUse() const {
    // Only the default font has styled faces; any other font is drawn as it is, whatever the
    // style.
    if (_font != Font::Default() || _fontStyle == FontStyle::Normal) {
        return _font;
    }
    const bool bold = _fontStyle == FontStyle::Bold || _fontStyle == FontStyle::BoldAndItalic;
    const bool italic = _fontStyle == FontStyle::Italic || _fontStyle == FontStyle::BoldAndItalic;
    return Font::DefaultStyled(bold, italic);
}

// The extents are a parameter because the mesh is laid out in the whole rectangle, while the
// preferred sizes leave open the dimension they ask for.
TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
    TextGenerationSettings settings;
    settings.font = FontInUse();
    settings.fontSize = _fontSize;
    settings.color = _color;
    settings.lineSpacing = _lineSpacing;
    settings.richText = _richText;
    settings.textAnchor = _alignment;
    settings.horizontalOverflow = _horizontalOverflow;
    settings.verticalOverflow = _verticalOverflow;
    settings.generationExtents = extents;
    settings.pivot = rectTransform().Pivot();
    settings.scaleFactor = PixelsPerUnit();
    return settings;
}

float Text::PreferredWidth() {
    // No width is needed, since GetPreferredWidth turns wrapping off. _measure is used so that the
    // layout of the last mesh stays intact.
    return _measure.GetPreferredWidth(_text, GetGenerationSettings({0, 0}));
}

float Text::PreferredHeight() {
    // The width matters here because it decides where lines wrap; the height may be 0, as no line
    // is cut off.
    return _measure.GetPreferredHeight(_text, GetGenerationSettings({rectTransform().GetRect().width, 0}));
}

Ref<Texture> Text::MainTexture() const {
    if (const Ref<Font>& font = FontInUse()) {
        return font->MainTexture();
    }
    return Graphic::MainTexture();
}

void Text::OnPopulateMesh(VertexHelper& helper) {
    if (!_font) {
        return;
    }
    const Rect rect = rectTransform().GetRect();
    _generator.Populate(_text, GetGenerationSettings(rect.Size()));
    for (const UIVertex& vertex : _generator.Verts()) {
        helper.AddVert(vertex);
    }
    // The generator gives four vertices a glyph, clockwise from the top left, which make the
    // triangles 0, 1, 2 and 2, 3, 0. Counting starts at 0, so the helper has to come in empty.
    for (int first = 0; first + 3 < helper.CurrentVertCount(); first += 4) {
        helper.AddTriangle(first, first + 1, first + 2);
        helper.AddTriangle(first + 2, first + 3, first);
    }
}

} // namespace Engine
