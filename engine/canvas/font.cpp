/*
 * Rasterises characters with FreeType on demand and packs them into one texture, remembering where
 * each one lies. GetCharacterInfo looks in the table first, then asks the faces in order, and
 * AddGlyph draws the first match. Glyphs are placed left to right on shelves stacked upwards; when
 * there is no room the texture doubles, and at its largest it is emptied and filled anew. Both
 * changes make texture coordinates held elsewhere stale, which TextureRebuilt announces. Faces
 * owns the FreeType handles and the bytes under them.
 */
#include "canvas/font.h"

#include "bundle/asset_format.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "scene/time.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace Engine {
namespace {

/// The texture starts small, since most fonts draw a few dozen glyphs, and doubles up to the largest size.
constexpr int FirstAtlasSize = 256;
constexpr int AtlasSize = 1024;
// An empty pixel after each glyph and above each shelf, which keeps neighbours apart when the
// texture is sampled.
constexpr int Padding = 1;
// Also keeps a size well within the 16 bits that the glyph key has for it.
constexpr int LargestSize = 256;
constexpr std::size_t MostMissingRemembered = 16'384;
// The order matters: DefaultStyled picks an entry by adding 1 for bold and 2 for italic.
constexpr const char* DefaultFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
};
constexpr const char* ChineseFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr std::string_view BuiltinFileName = "Arial.ttf";

// One library handle serves all faces. If starting fails, the exception leaves the static unset,
// so the next call tries again.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            throw InvalidOperationError("FreeType cannot start.");
        }
        return made;
    }();
    return library;
}

Bytes ReadFile(const char* path) {
    // Opened at its end, so that the position there gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        throw IoError(std::string("The font ") + path + " is not installed.");
    }
    // In one read: a font file is megabytes, which a byte at a time takes a good part of the start-up.
    Bytes bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        throw IoError(std::string("The font ") + path + " cannot be read.");
    }
    return bytes;
}

int ClampSize(int size) {
    return std::clamp(size, 1, LargestSize);
}

} // namespace

/// The faces of this font and of its fallbacks, each over bytes that it keeps. A fallback can be opened only
/// when a character is first looked up in it, since a large face that no text needs costs start-up time and
/// memory.
struct Font::Faces {
    using Opener = std::function<std::shared_ptr<Bytes>()>;

    struct Face {
        // FreeType reads from these bytes for as long as the face lives and does not copy them, so
        // they must outlive the handle. Copies of the face in other fonts share them.
        std::shared_ptr<Bytes> file;
        FT_Face face = nullptr;
        // The pixel size last set on the handle; 0 means none yet.
        int size = 0;
        std::string name;
        /// Set until a deferred face has been opened.
        Opener open;
    };
    std::vector<Face> faces;

    // The handles are closed here, before the members are destroyed and the bytes beneath them
    // released.
    ~Faces() {
        for (Face& face : faces) {
            if (face.face != nullptr) {
                FT_Done_Face(face.face);
            }
        }
    }

    void Add(std::shared_ptr<Bytes> file, const std::string& name) {
        // Opened before anything is stored, so a file that cannot be read throws and leaves the
        // list as it was. Moving the shared pointer afterwards does not move the bytes.
        const FT_Face face = Open(*file, name);
        faces.push_back({std::move(file), face, 0, name, nullptr});
    }

    void AddDeferred(Opener open, const std::string& name) {
        faces.push_back({nullptr, nullptr, 0, name, std::move(open)});
    }

    /// The face that a deferred one became, or a copy of one already open.
    void AddCopyOf(const Face& other) {
        // A face still deferred stays deferred in the copy, and an open one gets its own handle
        // over the shared bytes, so each font sets sizes independently. A face whose opening
        // failed has neither and is left out.
        if (other.open) {
            AddDeferred(other.open, other.name);
        } else if (other.file) {
            Add(other.file, other.name);
        }
    }

    /// Null for a deferred face that could not be opened; that failure is logged once.
    FT_Face Opened(std::size_t index) {
        Face& face = faces[index];
        if (face.open) {
            // Taken out before the attempt, so that a failure is not tried again for each
            // character looked up later.
            const Opener open = std::move(face.open);
            face.open = nullptr;
            try {
                face.file = open();
                face.face = Open(*face.file, face.name);
            } catch (const std::exception& error) {
                face.file.reset();
                Console::LogError(error.what());
            }
        }
        return face.face;
    }

    unsigned GlyphOf(std::size_t index, int codePoint) {
        const FT_Face face = Opened(index);
        // Glyph 0 is FreeType's answer for a character the face lacks, so a face that did not open
        // looks the same as one without the character.
        return face == nullptr ? 0 : FT_Get_Char_Index(face, static_cast<FT_ULong>(codePoint));
    }

    FT_Face Sized(std::size_t index, int size) {
        Face& face = faces[index];
        const FT_Face opened = Opened(index);
        // Sets the size only when it differs from the last one, as many glyphs in a row usually
        // share it. The width of 0 tells FreeType to use the height for both.
        if (opened != nullptr && face.size != size) {
            FT_Set_Pixel_Sizes(opened, 0, static_cast<FT_UInt>(size));
            face.size = size;
        }
        return opened;
    }

private:
    static FT_Face Open(const Bytes& file, const std::string& name) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(Library(), file.data(), static_cast<FT_Long>(file.size()), 0, &face) != 0) {
            throw FormatError(name.empty() ? "The font cannot be read."
                                           : "The font " + name + " cannot be read.");
        }
        return face;
    }
};

Event<void(Font&)> Font::TextureRebuilt;

Font::Font() : _faces(std::make_unique<Faces>()), _atlasSize(FirstAtlasSize) {
    _texture = New<Texture2D>(_atlasSize, _atlasSize);
    _texture->SetName("Font Texture");
}

Font::Font(Bytes file, const std::string& name) : Font() {
    SetName(name);
    _faces->Add(std::make_shared<Bytes>(std::move(file)), name);
}

Font::~Font() = default;

const Ref<Font>& Font::Default() {
    return DefaultStyled(false, false);
}

const Ref<Font>& Font::DefaultStyled(bool bold, bool italic) {
    // Checked up front, because the deferred read would only log a missing file when a character
    // first needs it.
    if (!std::filesystem::exists(ChineseFace)) {
        throw IoError(std::string("The font ") + ChineseFace + " is not installed.");
    }
    // Read once for all styles, and only when a text first asks for a character that DejaVu lacks.
    const auto chinese = [] {
        static const std::shared_ptr<Bytes> file = std::make_shared<Bytes>(ReadFile(ChineseFace));
        return file;
    };
    const auto make = [&chinese](int style) {
        auto made = New<Font>(ReadFile(DefaultFaces[style]), "DejaVuSans");
        made->_faces->AddDeferred(chinese, "WenQuanYi Micro Hei");
        return made;
    };
    // The references are never freed, so what is returned stays valid for the whole run. Each
    // style is made at its first use.
    static Ref<Font>* fonts[4] = {};
    // Bold and italic together give 1 + 2 = 3, the bold oblique face.
    const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
    if (!fonts[style]) {
        fonts[style] = new Ref<Font>(make(style));
    }
    return *fonts[style];
}

const Ref<Font>& Font::GetBuiltin(std::string_view fileName) {
    if (fileName != BuiltinFileName) {
        throw ArgumentError("The engine has no built-in font " + std::string(fileName) + ".");
    }
    return Default();
}

void Font::AddFallback(const Ref<Font>& font) {
    // Adding a font to itself would grow the list while the loop below walks it.
    if (!font || font.Get() == this) {
        return;
    }
    // Takes the faces the other font has now; fallbacks it gains later do not follow.
    for (const Faces::Face& face : font->_faces->faces) {
        _faces->AddCopyOf(face);
    }
}

bool Font::HasCharacter(int codePoint) const {
    for (std::size_t face = 0; face < _faces->faces.size(); ++face) {
        if (_faces->GlyphOf(face, codePoint) != 0) {
            return true;
        }
    }
    return false;
}

int Font::LineHeight(int size) const {
    if (_faces->faces.empty()) {
        return size;
    }
    // Only the first face sets the line metrics, so a line keeps its height when some of its
    // characters come from a fallback.
    const FT_Face face = _faces->Sized(0, ClampSize(size));
    if (face == nullptr) {
        return size;
    }
    // FreeType gives metrics in 64ths of a pixel: 1216 >> 6 is 19 pixels.
    return static_cast<int>(face->size->metrics.height >> 6);
}

int Font::Ascent(int size) const {
    if (_faces->faces.empty()) {
        return size;
    }
    const FT_Face face = _faces->Sized(0, ClampSize(size));
    if (face == nullptr) {
        return size;
    }
    return static_cast<int>(face->size->metrics.ascender >> 6);
}

bool Font::RequestCharactersInTexture(const std::string& characters, int size) {
    // Reset here and set by StartOver, which drops glyphs drawn earlier in the same call. Growing
    // keeps them and so does not count.
    _hasStartedOver = false;
    CharacterInfo info;
    for (std::size_t position = 0; position < characters.size();) {
        // NextCodePoint moves the position on, which is why the loop has no step of its own.
        GetCharacterInfo(static_cast<int>(NextCodePoint(characters, position)), info, size);
    }
    return !_hasStartedOver;
}

bool Font::GetCharacterInfo(int codePoint, CharacterInfo& info, int size) {
    size = ClampSize(size);
    // The character sits above the lowest 16 bits and the size in them: character 65 at size 16
    // gives 65 * 65536 + 16 = 4259856. Each size of a character is thus a glyph of its own.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(codePoint)) << 16) |
                              static_cast<std::uint64_t>(size);
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) {
        info = found->second;
        return info.index != 0;
    }
    // The blank that callers get on failure is filled in first; at size 20 it advances 10 pixels.
    info = {.index = 0, .size = size, .advance = size / 2};
    if (_missing.contains(key)) {
        return false;
    }
    // The first face that has the character wins, and a deferred fallback is opened only once all
    // faces before it have failed.
    for (std::size_t face = 0; face < _faces->faces.size(); ++face) {
        const unsigned glyph = _faces->GlyphOf(face, codePoint);
        if (glyph != 0) {
            return AddGlyph(key, static_cast<int>(face), glyph, size, info);
        }
    }
    // Forgetting everything costs only repeated lookups, since an entry holds no more than the
    // fact that a character was not found.
    if (_missing.size() >= MostMissingRemembered) {
        _missing.clear();
    }
    _missing.insert(key);
    return false;
}

bool Font::AddGlyph(std::uint64_t key, int faceIndex, unsigned glyph, int size, CharacterInfo& info) {
    const FT_Face face = _faces->Sized(static_cast<std::size_t>(faceIndex), size);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) {
        info = {.index = 0, .size = size, .advance = size / 2};
        return false;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // At 250 in a texture 256 wide, a glyph 10 wide needs 250 + 10 + 1 = 261, so it begins a new
    // shelf above the tallest glyph of the present one.
    if (_shelfX + width + Padding > _atlasSize) {
        _shelfX = 0;
        _shelfY += _shelfHeight + Padding;
        _shelfHeight = 0;
    }
    // A loop, since one doubling may not be enough for a large glyph. It goes from 256 through 512
    // to 1024 at most.
    while (_atlasSize < AtlasSize &&
           (_shelfY + height + Padding > _atlasSize || width + Padding > _atlasSize)) {
        Grow();
    }
    if (_shelfY + height + Padding > _atlasSize) {
        if (_startOverFrame == Time::FrameCount()) {
            // Already cleared in this frame: the glyph stays blank until the texture starts over again.
            info = {.index = 0, .size = size, .advance = static_cast<int>(slot->advance.x >> 6)};
            return false;
        }
        // Noted before StartOver raises its event, so glyphs that a listener asks for during it
        // already count as belonging to this frame.
        _startOverFrame = Time::FrameCount();
        StartOver();
    }
    // White with the coverage as alpha, so the text's colour can tint it. Rows are turned over: in
    // a glyph 3 high, bitmap row 0 goes to block row 2.
    std::vector<Color32> block(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // The bitmap's first row is its top; the texture's is its bottom.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < width; ++column) {
            block[static_cast<std::size_t>(height - 1 - row) * width + column] = {255, 255, 255,
                                                                                  source[column]};
        }
    }
    // A space has no bitmap but is still recorded below, for its advance.
    if (width > 0 && height > 0) {
        _texture->WriteBlock(_shelfX, _shelfY, width, height, block);
    }
    const auto atlas = static_cast<float>(_atlasSize);
    // The bitmap's top is measured up from the baseline, so a top of 8 and a height of 11 give a
    // minY of -3, below the baseline. The advance is in 64ths of a pixel as well.
    info = {.index = static_cast<int>(glyph),
            .size = size,
            .minX = slot->bitmap_left,
            .minY = slot->bitmap_top - height,
            .glyphWidth = width,
            .glyphHeight = height,
            .advance = static_cast<int>(slot->advance.x >> 6),
            .uvBottomLeft = {static_cast<float>(_shelfX) / atlas, static_cast<float>(_shelfY) / atlas},
            .uvTopRight = {static_cast<float>(_shelfX + width) / atlas,
                           static_cast<float>(_shelfY + height) / atlas}};
    _glyphs.emplace(key, info);
    _shelfX += width + Padding;
    // The shelf is as high as its tallest glyph, which decides where the next one begins.
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

void Font::Grow() {
    const int old = _atlasSize;
    // Read before the texture is reinitialized at the new size, then written back at the same
    // corner.
    const std::vector<Color32> pixels = _texture->GetPixels32();
    _atlasSize *= 2;
    _texture->Reinitialize(_atlasSize, _atlasSize);
    _texture->WriteBlock(0, 0, old, old, pixels);
    // Glyphs keep their place in pixels; halving is exact, so they read as if drawn into the larger texture.
    for (auto& [key, glyph] : _glyphs) {
        // A glyph at pixel 128 of 256 reads 0.5; at 512 the same pixel is 0.25.
        glyph.uvBottomLeft *= 0.5f;
        glyph.uvTopRight *= 0.5f;
    }
    TextureRebuilt(*this);
}

void Font::StartOver() {
    // The missing characters are kept, since they depend on the faces and not on the texture.
    _glyphs.clear();
    _shelfX = 0;
    _shelfY = 0;
    _shelfHeight = 0;
    _hasStartedOver = true;
    _texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(_atlasSize) * _atlasSize));
    // Raised last, so listeners that ask for glyphs find the table, the shelves and the pixels
    // already reset.
    TextureRebuilt(*this);
}

namespace {

AssetBuilder DecodeFont(Bytes content) {
    auto file = std::make_shared<Bytes>(std::move(content));
    // The builder shares the bytes and gives each font its own copy, so running it again still
    // finds them whole.
    return [file](AssetResolver&) -> std::vector<Ref<EngineObject>> { return {New<Font>(*file, "")}; };
}

// The initializer does the registering while static objects are set up; the value itself only
// gives it a place to run.
const bool registered = AssetFormat::Register({{".ttf", ".otf", ".ttc"}, {&TypeOf<Font>()}, DecodeFont});

} // namespace

} // namespace Engine
