#pragma once

#include "canvas/font.h"
#include "canvas/text_generator.h"
#include "render/material.h"
#include "render/mesh.h"
#include "scene/behaviour.h"

namespace Engine {

/// Text in the world, for 3D scenes: it fills the mesh of its object's mesh filter with a quad a glyph,
/// which the object's mesh renderer draws with the font's texture. Both are added, when missing, once the
/// object is active. A font
/// pixel is a tenth of `CharacterSize` world units, and the anchor is the point of the text at the object.
class ZQ_CLASS TextMesh final : public Behaviour {
public:
    TextMesh();
    ~TextMesh() override;

    ZQ_PROPERTY const std::string& GetText() const { return _text; }
    ZQ_PROPERTY void SetText(const std::string& text);
    ZQ_PROPERTY const Ref<Font>& GetFont() const { return _font; }
    ZQ_PROPERTY void SetFont(const Ref<Font>& font);
    ZQ_PROPERTY int FontSize() const { return _fontSize; }
    ZQ_PROPERTY void SetFontSize(int size);
    ZQ_PROPERTY float CharacterSize() const { return _characterSize; }
    ZQ_PROPERTY void SetCharacterSize(float size);
    ZQ_PROPERTY TextAnchor Anchor() const { return _anchor; }
    ZQ_PROPERTY void SetAnchor(TextAnchor anchor);
    ZQ_PROPERTY Color GetColor() const { return _color; }
    ZQ_PROPERTY void SetColor(Color color);
    ZQ_PROPERTY bool RichText() const { return _richText; }
    ZQ_PROPERTY void SetRichText(bool rich);

    /// The glyphs as they stand, in the object's space.
    ZQ_PROPERTY const Ref<Mesh>& GlyphMesh() const { return _mesh; }

protected:
    void OnFieldsLoaded() override;
    void OnActivate() override;

private:
    void Rebuild();

    ZQ_FIELD std::string _text;
    ZQ_FIELD Ref<Font> _font;
    ZQ_FIELD int _fontSize = 32;
    ZQ_FIELD float _characterSize = 1;
    ZQ_FIELD TextAnchor _anchor = TextAnchor::MiddleCenter;
    ZQ_FIELD Color _color = Color::White();
    ZQ_FIELD bool _richText = true;
    Ref<Mesh> _mesh;
    Ref<Material> _material;
    TextGenerator _generator;
    Delegate<void(Font&)> _onRebuilt;
};

} // namespace Engine
