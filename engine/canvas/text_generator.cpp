/*
 * Lays out text with simple tags into glyph quads, lines and character positions. Populate runs
 * the steps in order: Parser splits the text into pieces, Measure gives each its advance,
 * BreakLines groups them, MeasureLines sizes the lines, and the rest aligns them and writes
 * vertices. Sizes are measured in scaled pixels and divided back into text units. Positions in the
 * text are counted in UTF-16 units, tags included, so that characters can be found by their place
 * in the source string. The preferred sizes are read off a full Populate with altered settings.
 */
#include "canvas/text_generator.h"

#include "runtime/text.h"

#include <cmath>

namespace Engine {
namespace {

// A size tag beyond this is refused and stays in the text, while a quad's size is clamped to it.
constexpr int LargestTagSize = 256;

// One thing to place: a character or a quad. `unit` and `units` are its place and length in UTF-16
// units of the source. A quad leaves codePoint at 0 and has no CharacterInfo.
struct Piece {
    char32_t codePoint = 0;
    int unit = 0;
    int units = 1;
    Color color;
    int size = 14;
    bool isQuad = false;
    float quadWidth = 1;
    CharacterInfo info;
    float advance = 0;
};

// A range of pieces, with `end` one past the last. The line break that ends it belongs to no line.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
    float height = 0;
    float ascent = 0;
};

// Characters, mostly East Asian ones, that BreakLines may part from their neighbours without a
// space.
bool IsWide(char32_t codePoint) {
    return (codePoint >= 0x2E80 && codePoint <= 0x9FFF) || (codePoint >= 0xF900 && codePoint <= 0xFAFF) ||
           (codePoint >= 0xFF00 && codePoint <= 0xFFEF) || (codePoint >= 0x20000 && codePoint <= 0x2FFFF);
}

std::optional<Color> ColorNamed(std::string_view name) {
    if (name.starts_with('#')) {
        return Color::Parse(name);
    }
    static const std::pair<std::string_view, Color> Names[] = {
        {"red", Color::Red()},     {"green", Color::Green()}, {"blue", Color::Blue()},
        {"white", Color::White()}, {"black", Color::Black()}, {"yellow", Color::Yellow()},
        {"grey", Color::Gray()},   {"gray", Color::Gray()},
    };
    // Names must match exactly: "Red" is not found, and ReadTag then leaves the tag in the text.
    for (const auto& [known, color] : Names) {
        if (name == known) {
            return color;
        }
    }
    return std::nullopt;
}

std::string_view Attribute(std::string_view tag, std::string_view name) {
    // In `quad size=20 width=1.5/` the name "width" finds `1.5/`, and the value ends before the
    // slash. Quotes around a value are taken off. A missing name gives an empty view, for which
    // the callers have a fallback.
    const std::size_t at = tag.find(std::string(name) + "=");
    if (at == std::string_view::npos) {
        return {};
    }
    std::string_view value = tag.substr(at + name.size() + 1);
    value = value.substr(0, value.find_first_of(" /"));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

/// Reads the pieces of the text, taking the tags out. Answers the tags' units as -1 in `glyphs`.
class Parser {
public:
    Parser(const TextGenerationSettings& settings, std::vector<Piece>& pieces, std::vector<int>& glyphs)
        : _settings(settings), _pieces(pieces), _glyphs(glyphs) {
        // The base entries of the two stacks. Closing tags pop only while there is more than one
        // entry, so back() is valid throughout; a closing tag with nothing to close is left in the
        // text.
        _colors.push_back(settings.color);
        _sizes.push_back(settings.fontSize);
    }

    void Read(const std::string& text) {
        for (std::size_t position = 0; position < text.size();) {
            // ReadTag moves the position only when it accepts the tag. Otherwise the '<' is read
            // below as a plain character.
            if (_settings.richText && text[position] == '<' && ReadTag(text, position)) {
                continue;
            }
            Piece piece;
            piece.codePoint = NextCodePoint(text, position);
            piece.unit = _unit;
            // Code points above 0xFFFF take a surrogate pair in UTF-16. Both units then point to
            // the same glyph.
            piece.units = piece.codePoint > 0xFFFF ? 2 : 1;
            piece.color = _colors.back();
            piece.size = _sizes.back();
            const bool isBreak = piece.codePoint == '\n';
            for (int i = 0; i < piece.units; ++i) {
                // A line break draws no quad, so it takes no glyph number. Every other piece does,
                // spaces too, which keeps glyph n at the vertices from 4n on as long as its line
                // is kept.
                _glyphs.push_back(isBreak ? -1 : _glyphCount);
            }
            _glyphCount += isBreak ? 0 : 1;
            _unit += piece.units;
            _pieces.push_back(piece);
        }
    }

private:
    bool ReadTag(const std::string& text, std::size_t& position) {
        const std::size_t close = text.find('>', position);
        if (close == std::string::npos) {
            return false;
        }
        const std::string_view tag = std::string_view(text).substr(position + 1, close - position - 1);
        bool isQuad = false;
        if (tag.starts_with("color=")) {
            const std::optional<Color> color = ColorNamed(tag.substr(6));
            if (!color) {
                return false;
            }
            _colors.push_back(*color);
        } else if (tag == "/color" && _colors.size() > 1) {
            _colors.pop_back();
        } else if (tag.starts_with("size=")) {
            const std::optional<int> size = ParseNumber<int>(tag.substr(5));
            if (!size || *size < 1 || *size > LargestTagSize) {
                return false;
            }
            _sizes.push_back(*size);
        } else if (tag == "/size" && _sizes.size() > 1) {
            _sizes.pop_back();
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") {
        } else if (tag.starts_with("quad") && tag.ends_with('/')) {
            isQuad = true;
        } else {
            return false;
        }
        // The whole tag counts, brackets included: `<color=red>` adds 11 units, each with -1 in
        // the glyph list. That keeps the list as long as the units read so far.
        const int units = Utf16::Length(std::string_view(text).substr(position, close + 1 - position));
        if (isQuad) {
            Piece piece;
            piece.unit = _unit;
            piece.units = units;
            piece.isQuad = true;
            // An alpha of zero leaves the quad's room and vertices in place without showing it.
            piece.color = _colors.back().WithAlpha(0);
            piece.size = ParseNumber<int>(Attribute(tag, "size")).value_or(_sizes.back());
            piece.size = std::clamp(piece.size, 1, LargestTagSize);
            piece.quadWidth = ParseNumber<float>(Attribute(tag, "width")).value_or(1.0f);
            _pieces.push_back(piece);
            // All units of the tag lead to the one glyph of the quad.
            _glyphs.insert(_glyphs.end(), static_cast<std::size_t>(units), _glyphCount++);
        } else {
            _glyphs.insert(_glyphs.end(), static_cast<std::size_t>(units), -1);
        }
        _unit += units;
        position = close + 1;
        return true;
    }

    const TextGenerationSettings& _settings;
    std::vector<Piece>& _pieces;
    std::vector<int>& _glyphs;
    std::vector<Color> _colors;
    std::vector<int> _sizes;
    int _unit = 0;
    int _glyphCount = 0;
};

int PixelSize(int size, float scale) {
    // Rounded to whole pixels and at least 1: a size of 14 at a scale of 1.25 is 17.5 and becomes
    // 18.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

void Measure(std::vector<Piece>& pieces, Font& font, float scale) {
    for (Piece& piece : pieces) {
        if (piece.isQuad) {
            // A quad of size 20 and width 1.5 advances by 30, without asking the font.
            piece.advance = static_cast<float>(piece.size) * piece.quadWidth;
            continue;
        }
        // The glyph is asked for at its size on screen, and its advance is divided back into text
        // units.
        font.GetCharacterInfo(static_cast<int>(piece.codePoint), piece.info, PixelSize(piece.size, scale));
        piece.advance = piece.codePoint == '\n' ? 0 : static_cast<float>(piece.info.advance) / scale;
    }
}

std::vector<Line> BreakLines(const std::vector<Piece>& pieces, float width, bool wraps) {
    std::vector<Line> lines;
    Line line;
    float x = 0;
    // The last piece of the current line after which it may be broken, if there is one.
    std::optional<std::size_t> breakAfter;
    const auto finish = [&](std::size_t end, std::size_t next) {
        line.end = end;
        lines.push_back(line);
        line = {next, next};
        breakAfter.reset();
        x = 0;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (piece.codePoint == '\n' && !piece.isQuad) {
            finish(i, i + 1);
            continue;
        }
        // A wide character may start a line, so a break is allowed before it as well as after it.
        if (IsWide(piece.codePoint) && i > line.begin) {
            breakAfter = i - 1;
        }
        // The first piece of a line never overflows, so each line gets at least one, however
        // narrow the width. The small tolerance keeps rounding from wrapping text that just fits.
        const bool overflows = wraps && x + piece.advance > width + 0.001f && i > line.begin;
        // Spaces may hang over the edge; MeasureLines leaves them out of the width.
        if (overflows && piece.codePoint != ' ') {
            // Breaks at the last chance, or before this piece if there was none. With a width of
            // 50 and advances of 10, "aaa bbbb" overflows at the second b; the break falls after
            // the space, and the first b moves down with it.
            const std::size_t end = breakAfter && *breakAfter >= line.begin ? *breakAfter + 1 : i;
            line.end = end;
            lines.push_back(line);
            line = {end, end};
            breakAfter.reset();
            x = 0;
            // The pieces carried to the new line count towards its width.
            for (std::size_t j = end; j < i; ++j) {
                x += pieces[j].advance;
            }
        }
        x += piece.advance;
        if (piece.codePoint == ' ' || IsWide(piece.codePoint)) {
            breakAfter = i;
        }
    }
    // The last line is added even when it is empty, so empty text has one line and a final line
    // break opens another.
    line.end = pieces.size();
    lines.push_back(line);
    return lines;
}

void MeasureLines(std::vector<Line>& lines, const std::vector<Piece>& pieces, Font& font,
                  const TextGenerationSettings& settings) {
    for (Line& line : lines) {
        int largest = settings.fontSize;
        float width = 0;
        float visibleWidth = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // The first piece replaces the default size, so a line wholly in a smaller size gets
            // lower. An empty line keeps the settings' size.
            largest = i == line.begin ? pieces[i].size : std::max(largest, pieces[i].size);
            width += pieces[i].advance;
            // Trailing spaces do not count: advances of 10 and 10 and a space of 5 give a width of
            // 20, which keeps centred and right-aligned lines even.
            if (pieces[i].codePoint != ' ') {
                visibleWidth = width;
            }
        }
        const int pixels = PixelSize(largest, settings.scaleFactor);
        line.width = visibleWidth;
        line.height =
            static_cast<float>(font.LineHeight(pixels)) / settings.scaleFactor * settings.lineSpacing;
        // Line spacing is left out of the ascent, so the extra room falls below the text and the
        // first baseline stays put.
        line.ascent = static_cast<float>(font.Ascent(pixels)) / settings.scaleFactor;
    }
}

} // namespace

bool TextGenerator::Populate(const std::string& text, const TextGenerationSettings& settings) {
    // Cleared before the font is checked, so a call without one leaves no glyphs of an earlier
    // text.
    _vertices.clear();
    _characters.clear();
    _lines.clear();
    _glyphOfCharacter.clear();
    _visibleGlyphs = 0;
    if (!settings.font) {
        return false;
    }
    Font& font = *settings.font;
    const float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1;
    std::vector<Piece> pieces;
    Parser(settings, pieces, _glyphOfCharacter).Read(text);
    // A texture that grows on the way moves the glyphs measured before it: their second look-up is exact.
    const int textureSize = font.MainTexture()->Width();
    Measure(pieces, font, scale);
    if (font.MainTexture()->Width() != textureSize) {
        Measure(pieces, font, scale);
    }

    const Vector2 size = settings.generationExtents;
    // The pivot is the origin: a size of 200 by 100 with a pivot of 0.5, 0.5 starts at -100, -50.
    const Rect rect = {-settings.pivot.x * size.x, -settings.pivot.y * size.y, size.x, size.y};
    std::vector<Line> lines =
        BreakLines(pieces, size.x, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
    MeasureLines(lines, pieces, font, settings);
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        float total = 0;
        std::size_t kept = 0;
        // Lines are kept whole from the top while they fit. In a height of 50, two lines of 20
        // stay and a third is dropped. This comes before the block's height is summed, so that
        // only kept lines are aligned.
        while (kept < lines.size() && total + lines[kept].height <= size.y + 0.001f) {
            total += lines[kept++].height;
        }
        lines.resize(kept);
    }
    float blockHeight = 0;
    for (const Line& line : lines) {
        blockHeight += line.height;
    }
    const int anchor = static_cast<int>(settings.textAnchor);
    // Anchors count in rows of three: 5 gives column 2 and row 1, which is right and middle.
    const int column = anchor % 3;
    const int row = anchor / 3;
    float top = rect.YMax();
    if (row == 1) {
        top = rect.YMax() - (rect.height - blockHeight) / 2;
    } else if (row == 2) {
        top = rect.y + blockHeight;
    }
    // The width starts at 0 and grows in the loop to the rightmost line end, measured from the
    // rectangle's left.
    _extents = {rect.x, top - blockHeight, 0, blockHeight};

    // Units inside plain tags, line breaks and dropped lines keep this empty value.
    _characters.assign(_glyphOfCharacter.size() + 1, {});
    for (const Line& line : lines) {
        float pen = rect.x;
        if (column == 1) {
            pen = rect.x + (rect.width - line.width) / 2;
        } else if (column == 2) {
            pen = rect.XMax() - line.width;
        }
        _extents.width = std::max(_extents.width, pen + line.width - _extents.x);
        _lines.push_back(
            {static_cast<int>(line.begin < pieces.size() ? pieces[line.begin].unit : text.size()),
             static_cast<int>(std::lround(line.height)), top});
        const float baseline = top - line.ascent;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Piece& piece = pieces[i];
            // All units of a piece share its position, but only the first carries the advance, so
            // a sum over characters counts it once.
            for (int unit = 0; unit < piece.units; ++unit) {
                _characters[static_cast<std::size_t>(piece.unit + unit)] = {{pen, top},
                                                                            unit == 0 ? piece.advance : 0};
            }
            const Color32 color(piece.color);
            if (piece.isQuad) {
                const auto side = static_cast<float>(piece.size);
                // A quad reaches a tenth of its size below the baseline: 2 for a size of 20.
                const float bottom = baseline - side * 0.1f;
                _vertices.push_back({{pen, bottom + side, 0}, color, {}});
                _vertices.push_back({{pen + piece.advance, bottom + side, 0}, color, {}});
                _vertices.push_back({{pen + piece.advance, bottom, 0}, color, {}});
                _vertices.push_back({{pen, bottom, 0}, color, {}});
            } else {
                const CharacterInfo& info = piece.info;
                const float left = pen + static_cast<float>(info.minX) / scale;
                const float low = baseline + static_cast<float>(info.minY) / scale;
                const float right = left + static_cast<float>(info.glyphWidth) / scale;
                const float high = low + static_cast<float>(info.glyphHeight) / scale;
                // Top left, top right, bottom right, bottom left, as for quads above.
                // Text::OnPopulateMesh builds its triangles on this order.
                _vertices.push_back({{left, high, 0}, color, {info.uvBottomLeft.x, info.uvTopRight.y}});
                _vertices.push_back({{right, high, 0}, color, info.uvTopRight});
                _vertices.push_back({{right, low, 0}, color, {info.uvTopRight.x, info.uvBottomLeft.y}});
                _vertices.push_back({{left, low, 0}, color, info.uvBottomLeft});
            }
            ++_visibleGlyphs;
            pen += piece.advance;
        }
        top -= line.height;
    }
    return true;
}

float TextGenerator::GetPreferredWidth(const std::string& text, const TextGenerationSettings& settings) {
    TextGenerationSettings unwrapped = settings;
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    unwrapped.verticalOverflow = VerticalWrapMode::Overflow;
    // The width is measured from the rectangle's left, so lines must start there. Centred in a
    // width of 0, a line of 80 would run from -40 to 40 and be measured as 40.
    unwrapped.textAnchor = TextAnchor::UpperLeft;
    unwrapped.pivot = {0, 1};
    Populate(text, unwrapped);
    return _extents.width;
}

float TextGenerator::GetPreferredHeight(const std::string& text, const TextGenerationSettings& settings) {
    TextGenerationSettings tall = settings;
    // Only the cutting off of lines is turned off. Wrapping stays as set, so the height fits the
    // width given in the extents.
    tall.verticalOverflow = VerticalWrapMode::Overflow;
    Populate(text, tall);
    return _extents.height;
}

} // namespace Engine
