#pragma once

#include "canvas/image.h"
#include "canvas/text.h"
#include "core/utils/text/pattern.h"
#include "render/sprite.h"

#include <vector>

namespace ZqFrame::Item {

/// A text that shows sprites inside it. Markup `<quad sprite=NAME size=S />` reserves one glyph, over which
/// a child image with the named sprite of `SpriteList` is laid, S × 0.905 wide and as high as the sprite's
/// shape asks; the reserved glyph itself draws nothing. Images are made as needed, kept and reused, and
/// switched off a frame after the text holds fewer quads.
class ZQ_CLASS GraphicText : public Engine::Text {
public:
    /// The sprites that markup may name.
    std::vector<Engine::Ref<Engine::Sprite>> SpriteList;

    GraphicText();

    void SetVerticesDirty() override;

    /// How an image's size follows the markup's size.
    static constexpr float SizeFactor = 0.9052734f;

protected:
    void OnPopulateMesh(Engine::VertexHelper& helper) override;

private:
    Engine::Steps DisableAfterRebuild();
    void Parse();
    Engine::Ref<Engine::Image> MakeImage();
    void ShowSprite(Engine::Image& image, const std::string& name, const std::string& size) const;

    /// One image a quad slot, kept across rebuilds.
    std::vector<Engine::Weak<Engine::SceneObject>> _imageList;
    /// A quad's place in the text + 1.
    std::vector<int> _imagesIndex;
    /// The units that earlier quad tags take beyond one glyph each.
    std::vector<int> _imagesLen;
    Pattern s_Regex;
    bool _isParsing = false;
};

} // namespace ZqFrame::Item
