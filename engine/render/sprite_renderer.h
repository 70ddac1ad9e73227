/*
 * Declares a renderer whose look is a sprite, a color and two flips, from which a cached mesh is
 * derived. Getters read the fields directly, while setters also mark that mesh for rebuilding when
 * it is next asked for.
 */
#pragma once

#include "render/mesh.h"
#include "render/renderer.h"
#include "render/sprite.h"

namespace Engine {

/// Draws a sprite's mesh in the scene, `pixelsPerUnit` sprite pixels to a unit, tinted and flipped.
class ZQ_CLASS SpriteRenderer : public Renderer {
public:
    ZQ_PROPERTY const Ref<Sprite>& GetSprite() const { return _sprite; }
    ZQ_PROPERTY void SetSprite(const Ref<Sprite>& sprite);
    ZQ_PROPERTY Color GetColor() const { return _color; }
    ZQ_PROPERTY void SetColor(Color color);
    ZQ_PROPERTY bool FlipX() const { return _flipX; }
    ZQ_PROPERTY void SetFlipX(bool flip);
    ZQ_PROPERTY bool FlipY() const { return _flipY; }
    ZQ_PROPERTY void SetFlipY(bool flip);

protected:
    Mesh* MeshToDraw() override;
    Material* FallbackMaterial() override;
    void PrepareDraw(ShaderProgram& program) override;

private:
    void Rebuild();

    ZQ_FIELD Ref<Sprite> _sprite;
    ZQ_FIELD Color _color = Color::White();
    ZQ_FIELD bool _flipX = false;
    ZQ_FIELD bool _flipY = false;
    Ref<Mesh> _mesh;
    // True from the start, so the first draw with a sprite builds the mesh.
    bool _isStale = true;
};

} // namespace Engine
