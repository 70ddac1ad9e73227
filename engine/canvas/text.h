/*
 * Declares a graphic that is also a layout element: it keeps a string with its font settings, and
 * lays them out on demand for its mesh or for a layout that asks its size. Setters are the way to
 * change it, because they also mark the mesh, material or layout that has to be redone.
 */
#pragma once

#include "canvas/graphic.h"
#include "canvas/layout_element.h"
#include "canvas/text_generator.h"

namespace Engine {

// FontInUse splits this into a bold and an italic flag to choose a face, so BoldAndItalic sets
// both.
enum class ZQ_ENUM FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// Text laid out in its rectangle with a font. Its layout is redone only when the text, a setting or the
/// rectangle changes.
class ZQ_CLASS Text : public MaskableGraphic, public ILayoutElement {
public:
    Text();
    ~Text() override;

    ZQ_PROPERTY const std::string& GetText() const { return _text; }
    ZQ_PROPERTY virtual void SetText(const std::string& text);
    ZQ_PROPERTY const Ref<Font>& GetFont() const { return _font; }
    ZQ_PROPERTY void SetFont(const Ref<Font>& font);
    ZQ_PROPERTY int FontSize() const { return _fontSize; }
    ZQ_PROPERTY void SetFontSize(int size);
    ZQ_PROPERTY FontStyle GetFontStyle() const { return _fontStyle; }
    ZQ_PROPERTY void SetFontStyle(FontStyle style);
    ZQ_PROPERTY TextAnchor Alignment() const { return _alignment; }
    ZQ_PROPERTY void SetAlignment(TextAnchor alignment);
    ZQ_PROPERTY float LineSpacing() const { return _lineSpacing; }
    ZQ_PROPERTY void SetLineSpacing(float spacing);
    ZQ_PROPERTY bool SupportRichText() const { return _richText; }
    ZQ_PROPERTY void SetSupportRichText(bool rich);
    ZQ_PROPERTY HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    ZQ_PROPERTY void SetHorizontalOverflow(HorizontalWrapMode mode);
    ZQ_PROPERTY VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    ZQ_PROPERTY void SetVerticalOverflow(VerticalWrapMode mode);

    // Nothing is prepared ahead: the preferred sizes are measured afresh at each call.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() override { return 0; }
    float PreferredWidth() override;
    float FlexibleWidth() override { return -1; }
    float MinHeight() override { return 0; }
    /// At its current width.
    float PreferredHeight() override;
    float FlexibleHeight() override { return -1; }
    int LayoutPriority() override { return 0; }
    /// The layout of the last mesh build.
    ZQ_PROPERTY TextGenerator& CachedTextGenerator() { return _generator; }
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;
    /// Canvas pixels per unit of text.
    ZQ_PROPERTY float PixelsPerUnit() const;
    /// The font that draws: for the default font, its face of the style.
    ZQ_NATIVE const Ref<Font>& FontInUse() const;

    ZQ_PROPERTY Ref<Texture> MainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& helper) override;

    // Open to derived classes. Writing it directly marks nothing dirty, so vertices and layout
    // must then be marked by hand.
    ZQ_FIELD std::string _text;

private:
    // With a null font OnPopulateMesh adds no vertices.
    ZQ_FIELD Ref<Font> _font;
    ZQ_FIELD int _fontSize = 14;
    ZQ_FIELD FontStyle _fontStyle = FontStyle::Normal;
    ZQ_FIELD TextAnchor _alignment = TextAnchor::UpperLeft;
    ZQ_FIELD float _lineSpacing = 1;
    ZQ_FIELD bool _richText = true;
    ZQ_FIELD HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    // By default, lines that do not fit the height are left out whole.
    ZQ_FIELD VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    // Written by OnPopulateMesh and handed out by CachedTextGenerator.
    TextGenerator _generator;
    // Kept apart from _generator because measuring runs a full layout with other settings and
    // would overwrite the one that is on screen.
    TextGenerator _measure;
    // Kept as a member so that the destructor can take the same delegate off the font event that
    // the constructor added.
    Delegate<void(Font&)> _onRebuilt;
};

} // namespace Engine
