/*
 * Turns images and atlas files into sprites and builds the mesh of each. An image file gives a
 * texture and one sprite over all of it, while an atlas cuts a sprite from its texture for each
 * entry. Both go through `Sprite::Create`, which checks the rectangle, stores the fields and then
 * has `BuildMesh` read the texture's alpha. The mesh is built that once, so later changes to the
 * pixels do not alter it.
 */
#include "render/sprite.h"

#include "bundle/asset_format.h"
#include "render/image_codec.h"
#include "runtime/errors.h"

namespace Engine {
namespace {

/// Tight meshes cover the cells of this many pixels that hold anything visible.
constexpr int TightCell = 8;

// The right and top edges are exclusive, and coordinates are those of the whole texture. Only an
// alpha of exactly 0 counts as empty; a single pixel of alpha 1 makes the cell visible.
bool IsCellEmpty(const Texture2D& texture, int left, int bottom, int right, int top) {
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            if (texture.Pixels()[static_cast<std::size_t>(y) * texture.Width() + x].a != 0) {
                return false;
            }
        }
    }
    return true;
}

AssetBuilder DecodeImage(Bytes content) {
    auto image = std::make_shared<ImagePixels>(ImageCodec::Decode(content, ""));
    // The builder shares the decoded pixels through the pointer, so copying the builder does not
    // copy the image.
    return [image](AssetResolver&) -> std::vector<Ref<EngineObject>> {
        auto texture = New<Texture2D>(image->width, image->height);
        // Must come before `Sprite::Create`, which reads the pixels to build the tight mesh.
        texture->SetPixels32(image->pixels);
        const Rect whole = {0, 0, static_cast<float>(image->width), static_cast<float>(image->height)};
        return {texture, Sprite::Create(texture, whole)};
    };
}

/// An atlas file gives its sprites as sub-assets too, so that a template can name one as "bundle|atlas#name".
AssetFormat AtlasFormat() {
    AssetFormat format = AssetFormat::ForFields(".atlas", TypeOf<SpriteAtlas>());
    format.types.push_back(&TypeOf<Sprite>());
    // The capture takes the field reader out of `format.decode` before the assignment replaces it,
    // so the new decoder wraps the old one and does not call itself.
    format.decode = [readFields = format.decode](Bytes content) -> AssetBuilder {
        return [build = readFields(std::move(content))](AssetResolver& resolver) {
            std::vector<Ref<EngineObject>> assets = build(resolver);
            // The atlas has to be the first asset, and its `OnFieldsLoaded` must have run by now,
            // since that is what fills the sprites.
            for (const Ref<Sprite>& sprite : assets.front().As<SpriteAtlas>()->GetSprites()) {
                assets.push_back(sprite);
            }
            return assets;
        };
    };
    return format;
}

const bool registered =
    AssetFormat::Register(
        {{".png", ".jpg", ".jpeg"}, {&TypeOf<Texture2D>(), &TypeOf<Sprite>()}, DecodeImage}) &&
    AssetFormat::Register(AtlasFormat());

} // namespace

Ref<Sprite> Sprite::Create(const Ref<Texture2D>& texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                           SpriteMeshType meshType, Vector4 border) {
    if (!texture) {
        throw ArgumentError("A sprite needs a texture.");
    }
    // Edges may touch the texture's border, so a rectangle over the whole texture fits, but one
    // without width or height does not.
    const bool fits = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                      rect.XMax() <= static_cast<float>(texture->Width()) &&
                      rect.YMax() <= static_cast<float>(texture->Height());
    if (!fits) {
        throw ArgumentError("The sprite's rectangle lies outside its texture.");
    }
    auto sprite = New<Sprite>();
    sprite->SetName(texture->Name());
    sprite->_texture = texture;
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    // Zero or a negative value becomes 100, which keeps the divisions in `GetBounds` off zero.
    sprite->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    sprite->_border = border;
    // Comes last because it reads the texture, rectangle and pivot set above.
    sprite->BuildMesh(meshType);
    return sprite;
}

Bounds Sprite::GetBounds() const {
    const Vector2 pivot = Pivot();
    // A 200 by 100 rectangle with a centred pivot and 100 pixels per unit runs from (-1, -0.5) to
    // (1, 0.5).
    const Vector3 low = {-pivot.x / _pixelsPerUnit, -pivot.y / _pixelsPerUnit, 0};
    const Vector3 high = {(_rect.width - pivot.x) / _pixelsPerUnit, (_rect.height - pivot.y) / _pixelsPerUnit,
                          0};
    return Bounds::FromMinMax(low, high);
}

Vector4 Sprite::OuterUv() const {
    const auto width = static_cast<float>(_texture->Width());
    const auto height = static_cast<float>(_texture->Height());
    return {_rect.x / width, _rect.y / height, _rect.XMax() / width, _rect.YMax() / height};
}

Vector4 Sprite::InnerUv() const {
    const auto width = static_cast<float>(_texture->Width());
    const auto height = static_cast<float>(_texture->Height());
    // The border is left, bottom, right, top in x, y, z, w. For a rectangle from x 10 to 110 in a
    // texture 200 wide, with borders of 20 left and 30 right, the inner part runs from 0.15 to
    // 0.4.
    return {(_rect.x + _border.x) / width, (_rect.y + _border.y) / height, (_rect.XMax() - _border.z) / width,
            (_rect.YMax() - _border.w) / height};
}

// `pixels` counts from the sprite rectangle's lower left corner. Vertices are moved to the pivot,
// while texture points add the rectangle's place: for a 32 by 32 sprite at (64, 0) of a 128 by 128
// texture, centred pivot, corner (0, 0) gives vertex (-16, -16) and texture point (0.5, 0).
void Sprite::AddQuad(Rect pixels) {
    const int first = static_cast<int>(_vertices.size());
    const Vector2 pivot = Pivot();
    const auto width = static_cast<float>(_texture->Width());
    const auto height = static_cast<float>(_texture->Height());
    // The corners run clockwise from the lower left, the winding that `ShaderProgram::Use` sets as
    // front-facing.
    for (const Vector2 corner :
         {pixels.Min(), Vector2(pixels.x, pixels.YMax()), pixels.Max(), Vector2(pixels.XMax(), pixels.y)}) {
        _vertices.push_back(corner - pivot);
        _uv.emplace_back((_rect.x + corner.x) / width, (_rect.y + corner.y) / height);
    }
    // Indices start at the vertices already there, so a second quad uses 4, 5, 6 and 6, 7, 4.
    _triangles.insert(_triangles.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void Sprite::BuildMesh(SpriteMeshType type) {
    if (type == SpriteMeshType::FullRect) {
        AddQuad({0, 0, _rect.width, _rect.height});
        return;
    }
    const int left = static_cast<int>(_rect.x);
    const int bottom = static_cast<int>(_rect.y);
    const int width = static_cast<int>(_rect.width);
    const int height = static_cast<int>(_rect.height);
    // Runs of visible cells in a row become one quad each.
    for (int row = 0; row < height; row += TightCell) {
        const int top = std::min(row + TightCell, height);
        int runStart = -1;
        for (int column = 0; column <= width; column += TightCell) {
            const int right = std::min(column + TightCell, width);
            // The texture is read at the rectangle's offset, but the quads below stay relative to
            // the rectangle.
            const bool isVisible = column < width && !IsCellEmpty(*_texture, left + column, bottom + row,
                                                                  left + right, bottom + top);
            if (isVisible && runStart < 0) {
                runStart = column;
            } else if (!isVisible && runStart >= 0) {
                // A run that began at column 8 and meets an empty cell at 24 becomes one quad at x
                // 8, 16 wide. Runs are not merged across rows.
                AddQuad({static_cast<float>(runStart), static_cast<float>(row),
                         static_cast<float>(column - runStart), static_cast<float>(top - row)});
                runStart = -1;
            }
        }
    }
    // A sprite that got no quads, such as a wholly transparent one, still gets a mesh.
    if (_vertices.empty()) {
        AddQuad({0, 0, _rect.width, _rect.height});
    }
}

Ref<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    // Searches in entry order, so the first of two sprites with the same name is found.
    for (const Ref<Sprite>& sprite : _sprites) {
        if (sprite->Name() == name) {
            return sprite;
        }
    }
    return nullptr;
}

void SpriteAtlas::OnFieldsLoaded() {
    if (!_texture) {
        throw FormatError("The atlas " + Name() + " has no texture.");
    }
    // Loading the fields again replaces the sprites and does not add to them.
    _sprites.clear();
    for (const Entry& entry : _entries) {
        Ref<Sprite> sprite = Sprite::Create(_texture, entry.rect, entry.pivot, _pixelsPerUnit,
                                            SpriteMeshType::Tight, entry.border);
        // `Create` gave the sprite the texture's name; `GetSprite` needs the entry's.
        sprite->SetName(entry.name);
        _sprites.push_back(sprite);
    }
}

} // namespace Engine
