/*
 * Builds the meshes that show sprites and plain textures. Setters store a value and mark what it
 * affects; OnPopulateMesh later fits the rectangle if the aspect is to be kept and picks a
 * generator by image type. Layout sizes, texture and mesh all read OverrideSprite, which falls
 * back to the plain sprite. PixelsPerUnit turns sprite pixels into canvas units for borders, tiles
 * and preferred sizes alike. Only the simple generator copes with a missing sprite, so the others
 * must not be reached without one.
 */
#include "canvas/image.h"

#include "canvas/canvas.h"
#include "canvas/rect_transform.h"
#include "render/texture_2d.h"
#include "runtime/numbers.h"

#include <cmath>

namespace Engine {
namespace {

/// No more tiles than this in one image, however small its sprite.
constexpr int MaximumTiles = 4096;

} // namespace

void Image::SetSprite(const Ref<Sprite>& sprite) {
    // Sprites that share a texture, as in an atlas, leave the canvas's order alone. A missing
    // sprite on either side counts as a change, because MainTexture may then switch to or from the
    // white texture.
    const bool textureChanges = !_sprite || !sprite || _sprite->GetTexture() != sprite->GetTexture();
    _sprite = sprite;
    SetVerticesDirty();
    SetLayoutDirty();
    if (textureChanges) {
        SetMaterialDirty();
    }
}

void Image::SetOverrideSprite(const Ref<Sprite>& sprite) {
    _overrideSprite = sprite;
    SetAllDirty();
}

void Image::SetImageType(Type type) {
    _type = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    _preserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    _fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // GenerateFilled relies on this range when it scales edges and angles.
    _fillAmount = Mathf::Clamp01(amount);
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    // Stored as given. GenerateFilled limits it to 0 to 3 for the radial methods, and for the
    // linear ones takes any value but 1 as the left or bottom.
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    _fillClockwise = clockwise;
    SetVerticesDirty();
}

float Image::PixelsPerUnit() const {
    const Ref<Sprite>& sprite = OverrideSprite();
    const Ref<Canvas> canvas = GetCanvas();
    // A sprite of 200 pixels per unit on a canvas with a reference of 100 gives 2, so 64 of its
    // pixels span 32 canvas units.
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100;
    return sprite ? sprite->PixelsPerUnit() / reference : 1;
}

float Image::MinWidth() {
    const Ref<Sprite>& sprite = OverrideSprite();
    const bool keepsBorders = _type == Type::Sliced || _type == Type::Tiled;
    // Left and right borders of 10 pixels each at a scale of 2 need a width of 10. The other types
    // may shrink to nothing.
    return sprite && keepsBorders ? (sprite->Border().x + sprite->Border().z) / PixelsPerUnit() : 0;
}

float Image::MinHeight() {
    const Ref<Sprite>& sprite = OverrideSprite();
    const bool keepsBorders = _type == Type::Sliced || _type == Type::Tiled;
    return sprite && keepsBorders ? (sprite->Border().y + sprite->Border().w) / PixelsPerUnit() : 0;
}

float Image::PreferredWidth() {
    const Ref<Sprite>& sprite = OverrideSprite();
    return sprite ? sprite->GetRect().width / PixelsPerUnit() : 0;
}

float Image::PreferredHeight() {
    const Ref<Sprite>& sprite = OverrideSprite();
    return sprite ? sprite->GetRect().height / PixelsPerUnit() : 0;
}

void Image::SetNativeSize() {
    if (!OverrideSprite()) {
        return;
    }
    RectTransform& rect = rectTransform();
    // With both anchors at one point the size delta is the whole size; with anchors apart it would
    // add to the stretch between them.
    rect.SetAnchorMax(rect.AnchorMin());
    rect.SetSizeDelta({PreferredWidth(), PreferredHeight()});
    SetAllDirty();
}

Ref<Texture> Image::MainTexture() const {
    const Ref<Sprite>& sprite = OverrideSprite();
    if (sprite) {
        return sprite->GetTexture();
    }
    return Texture2D::WhiteTexture();
}

void Image::AddQuad(VertexHelper& helper, Vector2 low, Vector2 high, Vector2 uvLow, Vector2 uvHigh) const {
    const Color32 color(_color);
    // The corners run lower left, upper left, upper right, lower right, the same order as the
    // default quad of Graphic.
    helper.AddUIVertexQuad({{{{low.x, low.y, 0}, color, uvLow},
                             {{low.x, high.y, 0}, color, {uvLow.x, uvHigh.y}},
                             {{high.x, high.y, 0}, color, uvHigh},
                             {{high.x, low.y, 0}, color, {uvHigh.x, uvLow.y}}}});
}

void Image::OnPopulateMesh(VertexHelper& helper) {
    Rect rect = rectTransform().GetRect();
    const Ref<Sprite>& sprite = OverrideSprite();
    if (sprite && _preserveAspect && (_type == Type::Simple || _type == Type::Filled)) {
        const float aspect = sprite->GetRect().width / sprite->GetRect().height;
        // A sprite twice as wide as high in a rectangle of 300 by 100: 3 is more than 2, so the
        // width becomes 200. The pivot shares out the spare 100, and at 0.5 the left edge moves in
        // by 50.
        if (rect.width / rect.height > aspect) {
            const float width = rect.height * aspect;
            rect = {rect.x + (rect.width - width) * rectTransform().Pivot().x, rect.y, width, rect.height};
        } else {
            const float height = rect.width / aspect;
            rect = {rect.x, rect.y + (rect.height - height) * rectTransform().Pivot().y, rect.width, height};
        }
    }
    // Has to come before the switch, as the other generators use the sprite unchecked.
    if (!sprite) {
        GenerateSimple(helper, rect);
        return;
    }
    switch (_type) {
    case Type::Simple:
        GenerateSimple(helper, rect);
        break;
    case Type::Sliced:
        GenerateSliced(helper, rect);
        break;
    case Type::Tiled:
        GenerateTiled(helper, rect);
        break;
    case Type::Filled:
        GenerateFilled(helper, rect);
        break;
    }
}

void Image::GenerateSimple(VertexHelper& helper, Rect rect) const {
    const Ref<Sprite>& sprite = OverrideSprite();
    const Vector4 uv = sprite ? sprite->OuterUv() : Vector4(0, 0, 1, 1);
    AddQuad(helper, rect.Min(), rect.Max(), {uv.x, uv.y}, {uv.z, uv.w});
}

/// A three by three grid: the corners keep the borders' size, the edges stretch along, the centre both ways.
void Image::GenerateSliced(VertexHelper& helper, Rect rect) const {
    const Ref<Sprite>& sprite = OverrideSprite();
    const Vector4 border = sprite->Border() * (1 / PixelsPerUnit());
    const Vector4 outer = sprite->OuterUv();
    const Vector4 inner = sprite->InnerUv();
    // Borders wider than the rectangle shrink in proportion.
    const float horizontal = border.x + border.z;
    const float vertical = border.y + border.w;
    // Borders of 20 and 40 in a width of 30 shrink by half to 10 and 20, which leaves no middle
    // column. The test against zero prevents a division by zero when there are no borders and the
    // width is negative.
    const float shrinkX = horizontal > rect.width && horizontal > 0 ? rect.width / horizontal : 1;
    const float shrinkY = vertical > rect.height && vertical > 0 ? rect.height / vertical : 1;
    const float xs[] = {rect.x, rect.x + border.x * shrinkX, rect.XMax() - border.z * shrinkX, rect.XMax()};
    const float ys[] = {rect.y, rect.y + border.y * shrinkY, rect.YMax() - border.w * shrinkY, rect.YMax()};
    // The texture coordinates do not shrink with the borders, so a narrow image squeezes its
    // corners instead of cropping them.
    const float us[] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[] = {outer.y, inner.y, inner.w, outer.w};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (!_fillCenter && column == 1 && row == 1) {
                continue;
            }
            // Drops cells without area, such as the outer column of a sprite that has no border on
            // that side.
            if (xs[column + 1] - xs[column] <= 0 || ys[row + 1] - ys[row] <= 0) {
                continue;
            }
            AddQuad(helper, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                    {us[column + 1], vs[row + 1]});
        }
    }
}

/// Repeats the sprite's inner part from the lower left corner; the last row and column are cut.
void Image::GenerateTiled(VertexHelper& helper, Rect rect) const {
    const Ref<Sprite>& sprite = OverrideSprite();
    const Vector4 uv = sprite->OuterUv();
    float tileWidth = sprite->GetRect().width / PixelsPerUnit();
    float tileHeight = sprite->GetRect().height / PixelsPerUnit();
    // The sizes are divisors below.
    if (tileWidth <= 0 || tileHeight <= 0) {
        return;
    }
    if (!std::isfinite(rect.width) || !std::isfinite(rect.height)) {
        return;
    }
    // A width of 250 with tiles of 100 gives three columns, the last one 50 wide.
    double columns = std::ceil(rect.width / tileWidth);
    double rows = std::ceil(rect.height / tileHeight);
    if (columns * rows > MaximumTiles) {
        // Growing both sides by the root of the excess divides the count by the excess: 128 by 128
        // tiles are four times the limit, so tiles double in size and 64 by 64 remain. Rounding up
        // can still leave a few too many, which the next step takes care of.
        const float grow = static_cast<float>(std::sqrt(columns * rows / MaximumTiles));
        tileWidth *= grow;
        tileHeight *= grow;
        columns = std::ceil(rect.width / tileWidth);
        rows = std::ceil(rect.height / tileHeight);
    }
    // A thin strip keeps its one row or column, which growing the tiles cannot go below: its length takes
    // the whole count.
    if (columns * rows > MaximumTiles && columns >= rows) {
        // One row of 10000 tiles grows by 1.5625 and still needs 6400 columns, so the count is set
        // to 4096 and the tile width follows from it.
        columns = std::max(1.0, std::floor(MaximumTiles / rows));
        tileWidth = static_cast<float>(rect.width / columns);
    } else if (columns * rows > MaximumTiles) {
        rows = std::max(1.0, std::floor(MaximumTiles / columns));
        tileHeight = static_cast<float>(rect.height / rows);
    }
    // Counted in whole tiles: far from the origin, adding a tile's width to a float may not move it.
    const auto rowCount = TruncateTo(rows);
    const auto columnCount = TruncateTo(columns);
    for (int row = 0; row < rowCount; ++row) {
        const float y = rect.y + static_cast<float>(row) * tileHeight;
        const float top = std::min(y + tileHeight, rect.YMax());
        for (int column = 0; column < columnCount; ++column) {
            const float x = rect.x + static_cast<float>(column) * tileWidth;
            const float right = std::min(x + tileWidth, rect.XMax());
            // A cut tile shows the matching share of the sprite: 50 of 100 units wide ends halfway
            // across its texture coordinates.
            const Vector2 uvHigh = {uv.x + (uv.z - uv.x) * (right - x) / tileWidth,
                                    uv.y + (uv.w - uv.y) * (top - y) / tileHeight};
            AddQuad(helper, {x, y}, {right, top}, {uv.x, uv.y}, uvHigh);
        }
    }
}

void Image::GenerateFilled(VertexHelper& helper, Rect rect) const {
    if (_fillAmount <= 0) {
        return;
    }
    const Vector4 uv = OverrideSprite()->OuterUv();
    Vector2 low = rect.Min();
    Vector2 high = rect.Max();
    Vector2 uvLow = {uv.x, uv.y};
    Vector2 uvHigh = {uv.z, uv.w};
    // Position and texture coordinate move by the same share, so the sprite is uncovered and not
    // squeezed. For a width from 0 to 200 at an amount of 0.25, origin 0 keeps 0 to 50 and origin
    // 1 keeps 150 to 200.
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        float& lowEdge = axis == 0 ? low.x : low.y;
        float& highEdge = axis == 0 ? high.x : high.y;
        float& uvLowEdge = axis == 0 ? uvLow.x : uvLow.y;
        float& uvHighEdge = axis == 0 ? uvHigh.x : uvHigh.y;
        if (_fillOrigin == 1) {
            lowEdge = highEdge - (highEdge - lowEdge) * _fillAmount;
            uvLowEdge = uvHighEdge - (uvHighEdge - uvLowEdge) * _fillAmount;
        } else {
            highEdge = lowEdge + (highEdge - lowEdge) * _fillAmount;
            uvHighEdge = uvLowEdge + (uvHighEdge - uvLowEdge) * _fillAmount;
        }
        AddQuad(helper, low, high, uvLow, uvHigh);
        return;
    }
    // A fan in the unit square from its centre, a corner or an edge's middle, which then maps onto the
    // rectangle and the sprite.
    constexpr int Segments = 64;
    struct Fan {
        Vector2 center;
        /// Where a clockwise fill starts, in degrees from the right.
        float start;
        float sweep;
    };
    // Keeps the index within the four entries of each table below.
    const int origin = std::clamp(_fillOrigin, 0, 3);
    // The sweep is the angle that the square fills as seen from the centre. From the lower left
    // corner a clockwise fill starts at 90 degrees, straight up, and comes down to 0 along the
    // bottom edge.
    static constexpr Fan Radial90[] = {
        {{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, -90, 90}, {{1, 0}, 180, 90}};
    static constexpr Fan Radial180[] = {
        {{0.5f, 0}, 180, 180}, {{0, 0.5f}, 90, 180}, {{0.5f, 1}, 0, 180}, {{1, 0.5f}, -90, 180}};
    static constexpr Fan Radial360[] = {
        {{0.5f, 0.5f}, -90, 360}, {{0.5f, 0.5f}, 0, 360}, {{0.5f, 0.5f}, 90, 360}, {{0.5f, 0.5f}, 180, 360}};
    const Fan fan = _fillMethod == FillMethod::Radial90    ? Radial90[origin]
                    : _fillMethod == FillMethod::Radial180 ? Radial180[origin]
                                                           : Radial360[origin];
    // A counterclockwise fill starts from the other end of the sweep. For a start of 90 and a
    // sweep of 90 at half amount, clockwise covers 90 down to 45 and counterclockwise 0 up to 45.
    const float first = _fillClockwise ? fan.start : fan.start - fan.sweep;
    const float turn = (_fillClockwise ? -1.0f : 1.0f) * fan.sweep * _fillAmount;
    const Color32 color(_color);
    const auto place = [&](Vector2 unit) {
        // Angles are taken in the unit square before this stretch, so 45 degrees from a corner
        // meets the opposite corner whatever the rectangle's proportions.
        helper.AddVert({rect.x + unit.x * rect.width, rect.y + unit.y * rect.height, 0}, color,
                       {uvLow.x + unit.x * (uvHigh.x - uvLow.x), uvLow.y + unit.y * (uvHigh.y - uvLow.y)});
    };
    // Where the ray from the centre leaves the unit square.
    const auto edgeAt = [&](float degrees) {
        const float angle = degrees * Mathf::Deg2Rad;
        const Vector2 direction = {std::cos(angle), std::sin(angle)};
        float reach = 1e9f;
        // The nearest side ends the ray, hence the smaller reach: from the middle at 30 degrees
        // the right side is 0.577 away and the top 1. The tolerance matters beyond dividing by
        // zero: the cosine of 90 degrees comes out as a tiny value, possibly negative, which from
        // a corner on the left would give a reach of 0 and drop the point onto the centre.
        if (std::fabs(direction.x) > 1e-6f) {
            reach = std::min(reach, ((direction.x > 0 ? 1.0f : 0.0f) - fan.center.x) / direction.x);
        }
        if (std::fabs(direction.y) > 1e-6f) {
            reach = std::min(reach, ((direction.y > 0 ? 1.0f : 0.0f) - fan.center.y) / direction.y);
        }
        return fan.center + direction * std::max(reach, 0.0f);
    };
    // A whole turn gets 64 steps; half of a quarter turn gets 8. At least one is kept so that a
    // tiny amount still makes a triangle.
    const int steps = std::max(1, static_cast<int>(std::ceil(Segments * _fillAmount * fan.sweep / 360)));
    place(fan.center);
    for (int step = 0; step <= steps; ++step) {
        place(edgeAt(first + turn * static_cast<float>(step) / static_cast<float>(steps)));
        if (step > 0) {
            // The centre is vertex 0 and the edge point of a step is vertex step + 1, so each
            // triangle joins the previous point and this one. This needs the helper to be empty at
            // the start.
            helper.AddTriangle(0, step, step + 1);
        }
    }
}

void RawImage::SetTexture(const Ref<Texture>& texture) {
    _texture = texture;
    // The mesh depends only on the rectangle, the colour and the UV rectangle, so it is not
    // marked.
    SetMaterialDirty();
}

void RawImage::SetUvRect(Rect rect) {
    _uvRect = rect;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!_texture) {
        return;
    }
    RectTransform& rect = rectTransform();
    rect.SetAnchorMax(rect.AnchorMin());
    // Only the part shown counts: a texture 256 wide with a UV width of 0.5 gives 128. Unlike
    // Image, no pixels per unit enter here.
    rect.SetSizeDelta({static_cast<float>(_texture->Width()) * _uvRect.width,
                       static_cast<float>(_texture->Height()) * _uvRect.height});
}

Ref<Texture> RawImage::MainTexture() const {
    if (_texture) {
        return _texture;
    }
    // Without a texture the quad is still built and samples plain white.
    return Texture2D::WhiteTexture();
}

void RawImage::OnPopulateMesh(VertexHelper& helper) {
    const Rect rect = rectTransform().GetRect();
    const Color32 color(_color);
    // The UV rectangle is passed on unclamped, so beyond 0 to 1 the texture's wrap mode decides
    // what appears.
    helper.AddUIVertexQuad({{{{rect.x, rect.y, 0}, color, _uvRect.Min()},
                             {{rect.x, rect.YMax(), 0}, color, {_uvRect.x, _uvRect.YMax()}},
                             {{rect.XMax(), rect.YMax(), 0}, color, _uvRect.Max()},
                             {{rect.XMax(), rect.y, 0}, color, {_uvRect.XMax(), _uvRect.y}}}});
}

} // namespace Engine
