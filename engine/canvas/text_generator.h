#pragma once

#include "canvas/font.h"
#include "canvas/vertex_helper.h"
#include "math/color.h"

#include <string>
#include <vector>

namespace Engine {

enum class ZQ_ENUM TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class ZQ_ENUM HorizontalWrapMode { Wrap, Overflow };
enum class ZQ_ENUM VerticalWrapMode { Truncate, Overflow };

struct ZQ_CLASS TextGenerationSettings {
    Ref<Font> font;
    int fontSize = 14;
    Color color = Color::White();
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// The rectangle's size, and where its origin lies in it.
    Vector2 generationExtents;
    Vector2 pivot = {0.5f, 0.5f};
    /// Canvas pixels per unit: glyphs are drawn this much finer.
    float scaleFactor = 1;
};

/// Where a character went: its pen position at the top of its line, in the text's units.
struct ZQ_CLASS UICharInfo {
    Vector2 cursorPos;
    float charWidth = 0;
};

struct ZQ_CLASS UILineInfo {
    int startCharIdx = 0;
    int height = 0;
    float topY = 0;
};

/// Lays text out in a rectangle: lines broken at spaces and between Chinese characters, aligned, with
/// `<color=…>`, `<size=…>`, `<b>`, `<i>` and `<quad …/>` tags when rich text is on. Each character outside
/// the tags, spaces included, gets one glyph quad, as does each quad tag; a line break gets none. Quads run
/// top left, top right, bottom right, bottom left.
class ZQ_CLASS TextGenerator {
public:
    /// Answers false when nothing could be laid out (no font).
    bool Populate(const std::string& text, const TextGenerationSettings& settings);

    ZQ_PROPERTY const std::vector<UIVertex>& Verts() const { return _vertices; }
    ZQ_PROPERTY const std::vector<UICharInfo>& Characters() const { return _characters; }
    ZQ_PROPERTY const std::vector<UILineInfo>& Lines() const { return _lines; }
    ZQ_PROPERTY int VertexCount() const { return static_cast<int>(_vertices.size()); }
    ZQ_PROPERTY int CharacterCount() const { return static_cast<int>(_characters.size()); }
    ZQ_PROPERTY int LineCount() const { return static_cast<int>(_lines.size()); }
    /// The glyphs shown once truncation has dropped lines.
    ZQ_PROPERTY int CharacterCountVisible() const { return _visibleGlyphs; }
    /// For each UTF-16 unit of the text, the number of its glyph quad, or -1 for tags and line breaks.
    ZQ_PROPERTY const std::vector<int>& GlyphOfCharacter() const { return _glyphOfCharacter; }

    /// Without wrapping, and wrapped at the settings' width.
    float GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings);
    float GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings);

    ZQ_PROPERTY Rect RectExtents() const { return _extents; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<UICharInfo> _characters;
    std::vector<UILineInfo> _lines;
    std::vector<int> _glyphOfCharacter;
    int _visibleGlyphs = 0;
    Rect _extents;
};

} // namespace Engine
