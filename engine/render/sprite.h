#pragma once

#include "math/shapes.h"
#include "render/texture_2d.h"

#include <vector>

namespace Engine {

enum class ZQ_ENUM SpriteMeshType { FullRect, Tight };

/// A rectangle of a texture with a pivot, borders that slicing keeps unstretched, and a mesh that covers
/// what the rectangle shows: the whole rectangle, or for a tight sprite only the cells that are not
/// transparent.
class ZQ_CLASS Sprite : public Asset {
public:
    /// `rect` and `border` (left, bottom, right, top) in pixels of the texture; `pivot` from 0 to 1 of the
    /// rectangle.
    static Ref<Sprite> Create(const Ref<Texture2D>& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = 100, SpriteMeshType meshType = SpriteMeshType::Tight,
                              Vector4 border = {});

    ZQ_PROPERTY const Ref<Texture2D>& GetTexture() const { return _texture; }
    ZQ_PROPERTY Rect GetRect() const { return _rect; }
    ZQ_PROPERTY Rect TextureRect() const { return _rect; }
    /// In pixels from the rectangle's lower left corner.
    ZQ_PROPERTY Vector2 Pivot() const { return {_pivot.x * _rect.width, _pivot.y * _rect.height}; }
    ZQ_PROPERTY Vector4 Border() const { return _border; }
    ZQ_PROPERTY float PixelsPerUnit() const { return _pixelsPerUnit; }
    ZQ_PROPERTY Bounds GetBounds() const;
    /// The rectangle in texture space: x, y of the lower left and of the upper right corner from 0 to 1.
    ZQ_PROPERTY Vector4 OuterUv() const;
    /// The same for the part inside the borders.
    ZQ_PROPERTY Vector4 InnerUv() const;

    /// The mesh in pixels from the pivot, with texture points.
    ZQ_PROPERTY const std::vector<Vector2>& Vertices() const { return _vertices; }
    ZQ_PROPERTY const std::vector<Vector2>& Uv() const { return _uv; }
    ZQ_PROPERTY const std::vector<int>& Triangles() const { return _triangles; }

private:
    void BuildMesh(SpriteMeshType type);
    void AddQuad(Rect pixels);

    Ref<Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot = {0.5f, 0.5f};
    Vector4 _border;
    float _pixelsPerUnit = 100;
    std::vector<Vector2> _vertices;
    std::vector<Vector2> _uv;
    std::vector<int> _triangles;
};

/// Named sprites that share one texture; an ".atlas" file is JSON with the texture's address and the
/// sprites' rectangles.
class ZQ_CLASS SpriteAtlas : public Asset {
public:
    struct Entry {
        std::string name;
        Rect rect;
        Vector2 pivot = {0.5f, 0.5f};
        Vector4 border;
    };

    /// By name; none when it has no such sprite.
    Ref<Sprite> GetSprite(const std::string& name) const;
    std::vector<Ref<Sprite>> GetSprites() const { return _sprites; }
    ZQ_PROPERTY int SpriteCount() const { return static_cast<int>(_sprites.size()); }

    ZQ_NATIVE void OnFieldsLoaded() override;

private:
    ZQ_FIELD Ref<Texture2D> _texture;
    ZQ_FIELD std::vector<Entry> _entries;
    ZQ_FIELD float _pixelsPerUnit = 100;
    std::vector<Ref<Sprite>> _sprites;
};

} // namespace Engine
