#pragma once

#include "canvas/graphic.h"
#include "canvas/layout_element.h"
#include "render/sprite.h"

namespace Engine {

/// Shows a sprite in its rectangle: stretched, sliced (its borders keep their size), tiled, or filled up to
/// an amount.
class ZQ_CLASS Image : public MaskableGraphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    ZQ_PROPERTY const Ref<Sprite>& GetSprite() const { return _sprite; }
    ZQ_PROPERTY void SetSprite(const Ref<Sprite>& sprite);
    /// Shown instead of the sprite while set.
    ZQ_PROPERTY const Ref<Sprite>& OverrideSprite() const {
        return _overrideSprite ? _overrideSprite : _sprite;
    }
    ZQ_PROPERTY void SetOverrideSprite(const Ref<Sprite>& sprite);
    ZQ_PROPERTY ZQ_NAME("type") Type ImageType() const { return _type; }
    ZQ_PROPERTY ZQ_NAME("type") void SetImageType(Type type);
    ZQ_PROPERTY bool PreserveAspect() const { return _preserveAspect; }
    ZQ_PROPERTY void SetPreserveAspect(bool preserve);
    ZQ_PROPERTY bool FillCenter() const { return _fillCenter; }
    ZQ_PROPERTY void SetFillCenter(bool fill);
    ZQ_PROPERTY FillMethod GetFillMethod() const { return _fillMethod; }
    ZQ_PROPERTY void SetFillMethod(FillMethod method);
    /// From 0 to 1.
    ZQ_PROPERTY float FillAmount() const { return _fillAmount; }
    ZQ_PROPERTY void SetFillAmount(float amount);
    /// Where a fill starts. Linear: 0 left or bottom, 1 right or top. A quarter turn: the corner, 0 lower
    /// left then clockwise. A half turn: the edge, 0 bottom then clockwise. A whole turn: 0 bottom, 1 right,
    /// 2 top, 3 left.
    ZQ_PROPERTY int FillOrigin() const { return _fillOrigin; }
    ZQ_PROPERTY void SetFillOrigin(int origin);
    ZQ_PROPERTY bool FillClockwise() const { return _fillClockwise; }
    ZQ_PROPERTY void SetFillClockwise(bool clockwise);
    /// Sprite pixels per canvas unit.
    ZQ_PROPERTY float PixelsPerUnit() const;

    /// The sprite's size in canvas units, or for a sliced or tiled image its borders'.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() override;
    float PreferredWidth() override;
    float FlexibleWidth() override { return -1; }
    float MinHeight() override;
    float PreferredHeight() override;
    float FlexibleHeight() override { return -1; }
    int LayoutPriority() override { return 0; }
    /// Sizes its rectangle to the sprite's pixels.
    void SetNativeSize();

    ZQ_PROPERTY Ref<Texture> MainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& helper) override;

private:
    void AddQuad(VertexHelper& helper, Vector2 low, Vector2 high, Vector2 uvLow, Vector2 uvHigh) const;
    void GenerateSimple(VertexHelper& helper, Rect rect) const;
    void GenerateSliced(VertexHelper& helper, Rect rect) const;
    void GenerateTiled(VertexHelper& helper, Rect rect) const;
    void GenerateFilled(VertexHelper& helper, Rect rect) const;

    ZQ_FIELD Ref<Sprite> _sprite;
    Ref<Sprite> _overrideSprite;
    ZQ_FIELD Type _type = Type::Simple;
    ZQ_FIELD bool _preserveAspect = false;
    ZQ_FIELD bool _fillCenter = true;
    ZQ_FIELD FillMethod _fillMethod = FillMethod::Horizontal;
    ZQ_FIELD float _fillAmount = 1;
    ZQ_FIELD int _fillOrigin = 0;
    ZQ_FIELD bool _fillClockwise = true;
};

/// Shows a texture, or a part of it, in its rectangle.
class ZQ_CLASS RawImage : public MaskableGraphic {
public:
    ZQ_PROPERTY const Ref<Texture>& GetTexture() const { return _texture; }
    ZQ_PROPERTY void SetTexture(const Ref<Texture>& texture);
    /// From 0 to 1 of the texture.
    ZQ_PROPERTY Rect UvRect() const { return _uvRect; }
    ZQ_PROPERTY void SetUvRect(Rect rect);
    void SetNativeSize();

    ZQ_PROPERTY Ref<Texture> MainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& helper) override;

private:
    ZQ_FIELD Ref<Texture> _texture;
    ZQ_FIELD Rect _uvRect = {0, 0, 1, 1};
};

} // namespace Engine
