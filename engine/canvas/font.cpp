#include "canvas/font.h"

#include "bundle/asset_format.h"
#include "runtime/errors.h"
#include "runtime/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>
#include <vector>

namespace Engine {
namespace {

constexpr int AtlasSize = 1024;
constexpr int Padding = 1;
constexpr int LargestSize = 256;
constexpr const char* DefaultFaces[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
};
constexpr const char* ChineseFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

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

/// The faces of this font and of its fallbacks, each over bytes that it keeps.
struct Font::Faces {
    struct Face {
        std::shared_ptr<Bytes> file;
        FT_Face face = nullptr;
        int size = 0;
    };
    std::vector<Face> faces;

    ~Faces() {
        for (Face& face : faces) {
            FT_Done_Face(face.face);
        }
    }

    void Add(std::shared_ptr<Bytes> file, const std::string& name) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(Library(), file->data(), static_cast<FT_Long>(file->size()), 0, &face) != 0) {
            throw FormatError(name.empty() ? "The font cannot be read."
                                           : "The font " + name + " cannot be read.");
        }
        faces.push_back({std::move(file), face, 0});
    }

    FT_Face Sized(std::size_t index, int size) {
        Face& face = faces[index];
        if (face.size != size) {
            FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(size));
            face.size = size;
        }
        return face.face;
    }
};

Event<void(Font&)> Font::TextureRebuilt;

Font::Font() : _faces(std::make_unique<Faces>()) {
    _texture = New<Texture2D>(AtlasSize, AtlasSize);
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
    static const std::shared_ptr<Bytes> chinese = std::make_shared<Bytes>(ReadFile(ChineseFace));
    const auto make = [](int style) {
        auto made = New<Font>(ReadFile(DefaultFaces[style]), "DejaVuSans");
        made->_faces->Add(chinese, "WenQuanYi Micro Hei");
        return made;
    };
    static Ref<Font>* fonts[4] = {};
    const int style = (bold ? 1 : 0) + (italic ? 2 : 0);
    if (!fonts[style]) {
        fonts[style] = new Ref<Font>(make(style));
    }
    return *fonts[style];
}

void Font::AddFallback(const Ref<Font>& font) {
    if (!font || font.Get() == this) {
        return;
    }
    for (const Faces::Face& face : font->_faces->faces) {
        _faces->Add(face.file, font->Name());
    }
}

bool Font::HasCharacter(int codePoint) const {
    for (const Faces::Face& face : _faces->faces) {
        if (FT_Get_Char_Index(face.face, static_cast<FT_ULong>(codePoint)) != 0) {
            return true;
        }
    }
    return false;
}

int Font::LineHeight(int size) const {
    if (_faces->faces.empty()) {
        return size;
    }
    const FT_Face face = _faces->Sized(0, ClampSize(size));
    return static_cast<int>(face->size->metrics.height >> 6);
}

int Font::Ascent(int size) const {
    if (_faces->faces.empty()) {
        return size;
    }
    const FT_Face face = _faces->Sized(0, ClampSize(size));
    return static_cast<int>(face->size->metrics.ascender >> 6);
}

bool Font::RequestCharactersInTexture(const std::string& characters, int size) {
    _hasStartedOver = false;
    CharacterInfo info;
    for (std::size_t position = 0; position < characters.size();) {
        GetCharacterInfo(static_cast<int>(NextCodePoint(characters, position)), info, size);
    }
    return !_hasStartedOver;
}

bool Font::GetCharacterInfo(int codePoint, CharacterInfo& info, int size) {
    size = ClampSize(size);
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(codePoint)) << 16) |
                              static_cast<std::uint64_t>(size);
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) {
        info = found->second;
        return info.index != 0;
    }
    for (std::size_t face = 0; face < _faces->faces.size(); ++face) {
        const unsigned glyph = FT_Get_Char_Index(_faces->faces[face].face, static_cast<FT_ULong>(codePoint));
        if (glyph != 0) {
            return AddGlyph(key, static_cast<int>(face), glyph, size, info);
        }
    }
    info = {.index = 0, .size = size, .advance = size / 2};
    _glyphs.emplace(key, info);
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
    if (_shelfX + width + Padding > AtlasSize) {
        _shelfX = 0;
        _shelfY += _shelfHeight + Padding;
        _shelfHeight = 0;
    }
    if (_shelfY + height + Padding > AtlasSize) {
        StartOver();
    }
    std::vector<Color32> block(static_cast<std::size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        // The bitmap's first row is its top; the texture's is its bottom.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < width; ++column) {
            block[static_cast<std::size_t>(height - 1 - row) * width + column] = {255, 255, 255,
                                                                                  source[column]};
        }
    }
    if (width > 0 && height > 0) {
        _texture->WriteBlock(_shelfX, _shelfY, width, height, block);
    }
    const auto atlas = static_cast<float>(AtlasSize);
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
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

void Font::StartOver() {
    _glyphs.clear();
    _shelfX = 0;
    _shelfY = 0;
    _shelfHeight = 0;
    _hasStartedOver = true;
    _texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(AtlasSize) * AtlasSize));
    TextureRebuilt(*this);
}

namespace {

AssetBuilder DecodeFont(Bytes content) {
    auto file = std::make_shared<Bytes>(std::move(content));
    return [file](AssetResolver&) -> std::vector<Ref<EngineObject>> { return {New<Font>(*file, "")}; };
}

const bool registered = AssetFormat::Register({{".ttf", ".otf", ".ttc"}, {&TypeOf<Font>()}, DecodeFont});

} // namespace

} // namespace Engine
