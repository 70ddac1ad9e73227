#pragma once

#include "bundle/asset.h"
#include "render/texture_2d.h"
#include "runtime/event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

/// A glyph in the font's texture, in pixels of its size.
struct ZQ_CLASS CharacterInfo {
    int index = 0;
    int size = 0;
    /// From the pen on the baseline to the bitmap's lower left corner.
    int minX = 0;
    int minY = 0;
    int glyphWidth = 0;
    int glyphHeight = 0;
    int advance = 0;
    /// The bitmap's lower left and upper right corners in the texture, from 0 to 1.
    Vector2 uvBottomLeft;
    Vector2 uvTopRight;
};

/// A TrueType or OpenType face drawn by FreeType into one texture that grows glyph by glyph, with fallback
/// faces for the characters it lacks. The default is DejaVu Sans, falling back on WenQuanYi Micro Hei for
/// Chinese. A ".ttf", ".otf" or ".ttc" file is an asset.
class ZQ_CLASS Font : public Asset {
public:
    /// Called when a texture grew, or was full and started over: every text must be laid out again.
    static Event<void(Font&)> TextureRebuilt;

    Font();
    /// Throws `FormatError` naming the file for one that FreeType cannot read.
    Font(Bytes file, const std::string& name);
    ~Font() override;

    /// DejaVu Sans with WenQuanYi Micro Hei behind it. Throws when neither is installed.
    ZQ_PROPERTY static const Ref<Font>& Default();
    /// Its bold, oblique and bold oblique faces, with the same fallback.
    static const Ref<Font>& DefaultStyled(bool bold, bool italic);
    /// The engine's built-in face of that file name: "Arial.ttf", the one that tools built in code ask for,
    /// is drawn with the default faces. Throws `ArgumentError` for any other name.
    static const Ref<Font>& GetBuiltin(std::string_view fileName);

    ZQ_PROPERTY const Ref<Texture2D>& MainTexture() const { return _texture; }
    /// Faces asked, in order, for a character that this one lacks.
    void AddFallback(const Ref<Font>& font);
    bool HasCharacter(int codePoint) const;

    /// Draws the glyphs into the texture now; answers false when the texture started over on the way.
    bool RequestCharactersInTexture(const std::string& characters, int size);
    /// False for a character that no face has; it is then drawn as a blank of half the size.
    bool GetCharacterInfo(int codePoint, CharacterInfo& info, int size);
    /// From one baseline to the next, and from the baseline up, in pixels of the size.
    int LineHeight(int size) const;
    int Ascent(int size) const;

    /// How many characters at a size it remembers, those in the texture and those that no face has.
    ZQ_NATIVE std::size_t RememberedCharacters() const { return _glyphs.size() + _missing.size(); }

private:
    struct Faces;
    struct Shelf;

    bool AddGlyph(std::uint64_t key, int face, unsigned glyph, int size, CharacterInfo& info);
    void Grow();
    void StartOver();

    std::unique_ptr<Faces> _faces;
    Ref<Texture2D> _texture;
    std::unordered_map<std::uint64_t, CharacterInfo> _glyphs;
    /// Characters at a size that no face has. Kept within a bound, since a text of ever new characters would
    /// otherwise grow it without end; the texture bounds the glyphs that are drawn.
    std::unordered_set<std::uint64_t> _missing;
    int _atlasSize;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    bool _hasStartedOver = false;
    /// The frame of the last start-over: texts that need more than the whole texture at once would otherwise
    /// clear it for each other without end.
    int _startOverFrame = -1;
};

} // namespace Engine
