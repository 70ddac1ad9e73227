/*
 * Lays child images over the places that quad tags reserve in a text. When the vertices are marked
 * dirty, Parse finds the tags, records their places and gives each one an image from a reusable
 * list. When the mesh is built, OnPopulateMesh moves those images onto the glyphs of the tags and
 * collapses the glyphs. The tag order links the two steps: entry n of the places belongs to image
 * n. A routine one frame later drops dead slots and hides surplus images.
 */
#include "ui/text/graphic_text.h"

#include "canvas/rect_transform.h"
#include "host/application.h"
#include "runtime/lifetime.h"
#include "runtime/text.h"
#include "scene/scene_object.h"
#include "ui/text/mesh_anchor.h"

namespace ZqFrame::Item {

namespace {

// Group 1 is the sprite name and group 2 the size, such as 24, 1.5 or 50%. The single spaces are
// literal, so a tag spaced differently is not matched.
constexpr const char* QuadPattern = R"(<quad sprite=(.+?) size=(\d*\.?\d+%?) />)";
/// How far above a glyph's bottom its image's middle sits, in font sizes.
constexpr float RaiseFactor = 0.4f;

} // namespace

GraphicText::GraphicText() : s_Regex(QuadPattern, false, true) {}

void GraphicText::SetVerticesDirty() {
    Engine::Text::SetVerticesDirty();
    // Parse creates and changes child objects, which may mark this text dirty again; the flag
    // stops that from parsing recursively.
    if (_isParsing) {
        return;
    }
    const Engine::ScopedValue<bool> parsing(_isParsing, true);
    Parse();
}

Engine::Ref<Engine::Image> GraphicText::MakeImage() {
    const auto object = Engine::New<Engine::SceneObject>("Image");
    const Engine::Ref<Engine::RectTransform> rect = object->AddComponent<Engine::RectTransform>();
    const Engine::Ref<Engine::Image> image = object->AddComponent<Engine::Image>();
    // The parent is set first with the world placement kept, so the local values must be reset
    // afterwards.
    rect->SetParent(Engine::Ref<Engine::Transform>(&rectTransform()), true);
    rect->SetLocalPosition({});
    rect->SetLocalRotation(Engine::Quaternion::Identity());
    rect->SetLocalScale(Engine::Vector3::One());
    // With the pivot at the lower left corner, the position given in OnPopulateMesh is that of the
    // image's bottom left.
    rect->SetPivot({0, 0});
    return image;
}

// The size must not be empty, because its last character is read; the pattern guarantees at least
// one digit.
void GraphicText::ShowSprite(Engine::Image& image, const std::string& name, const std::string& size) const {
    const Engine::Ref<Engine::Sprite>& current = image.GetSprite();
    if (current && current->Name() == name) {
        image.sceneObject().SetActive(true);
    } else {
        for (const Engine::Ref<Engine::Sprite>& sprite : SpriteList) {
            if (sprite && sprite->Name() == name) {
                image.SetSprite(sprite);
                image.sceneObject().SetActive(true);
                break;
            }
        }
    }
    const Engine::Ref<Engine::Sprite>& shown = image.GetSprite();
    if (!image.sceneObject().ActiveSelf() || !shown) {
        return;
    }
    // A percentage reads as its number, as it would in the markup's own size.
    const float units =
        Engine::ParseNumber<float>(size.back() == '%' ? size.substr(0, size.size() - 1) : size)
            .value_or(0.0f);
    // The height keeps the sprite's proportions: size 20 gives a width of about 18.1, and a 64 x
    // 32 sprite is then about 9.05 high. A sprite without width gets a square.
    const Engine::Rect bounds = shown->GetRect();
    const float width = units * SizeFactor;
    const float height = bounds.width > 0 ? width * bounds.height / bounds.width : width;
    image.rectTransform().SetSizeDelta({width, height});
}

void GraphicText::Parse() {
    _imagesIndex.clear();
    _imagesLen.clear();
    int extra = 0;
    const std::string& source = GetText();
    for (const Pattern::Match& match : s_Regex.SearchAll(source)) {
        // The match offset counts bytes while the text generator counts UTF-16 units, so the text
        // before the tag is measured again.
        const int place = Engine::Utf16::Length(std::string_view(source).substr(0, match.offset));
        // Stored one higher than the place; OnPopulateMesh takes the 1 off again.
        _imagesIndex.push_back(place + 1);
        _imagesLen.push_back(extra);
        extra += Engine::Utf16::Length(match.groups[0]) - 1;
        // Images from earlier parses are reused, and new ones are made only when there are more
        // tags than slots.
        while (_imageList.size() < _imagesIndex.size()) {
            _imageList.emplace_back(&MakeImage()->sceneObject());
        }
        const Engine::Ref<Engine::SceneObject> object = _imageList[_imagesIndex.size() - 1].Lock();
        if (const Engine::Ref<Engine::Image> image =
                object ? object->GetComponent<Engine::Image>() : nullptr) {
            ShowSprite(*image, match.groups[1], match.groups[2]);
        }
    }
    if (Engine::Application::IsPlaying() && sceneObject().ActiveInHierarchy()) {
        StartRoutine(DisableAfterRebuild());
    }
}

void GraphicText::OnPopulateMesh(Engine::VertexHelper& helper) {
    Engine::Text::OnPopulateMesh(helper);
    std::vector<Engine::UIVertex>& vertices = helper.Vertices();
    const std::vector<int>& glyphs = CachedTextGenerator().GlyphOfCharacter();
    // Both lengths are checked because DisableAfterRebuild can shorten the image list between a
    // parse and a mesh build.
    for (std::size_t quad = 0; quad < _imagesIndex.size() && quad < _imageList.size(); ++quad) {
        const Engine::Ref<Engine::SceneObject> object = _imageList[quad].Lock();
        const Engine::Ref<Engine::RectTransform> rect =
            object ? object->GetComponent<Engine::RectTransform>() : nullptr;
        // The tag's first unit tells which glyph the generator gave it, whatever came before.
        const auto unit = static_cast<std::size_t>(_imagesIndex[quad] - 1);
        if (!rect || unit >= glyphs.size() || glyphs[unit] < 0) {
            continue;
        }
        // Each glyph has four vertices in a row: glyph 7 owns vertices 28 to 31.
        const auto first = static_cast<std::size_t>(glyphs[unit]) * 4;
        if (first + 3 >= vertices.size()) {
            continue;
        }
        // Taken as copies, since the loop below overwrites these vertices.
        const Engine::UIVertex top = vertices[first];
        const Engine::Vector3 bottom = vertices[first + 3].position;
        // Puts the image's middle at 0.4 font sizes above the glyph's bottom. With font size 30
        // and an image 20 high, the raise is 12 - 10 = 2, and the middle lies at 2 + 10 = 12.
        const float raise = static_cast<float>(FontSize()) * RaiseFactor - rect->SizeDelta().y * 0.5f;
        PlaceAtMeshPoint(*rect, rectTransform(), {bottom.x, bottom.y + raise});
        // Four equal corners span no area, so the glyph disappears while the vertex count stays
        // the same for the glyphs after it.
        for (std::size_t corner = 0; corner < 4; ++corner) {
            vertices[first + corner] = top;
        }
    }
}

Engine::Steps GraphicText::DisableAfterRebuild() {
    co_yield Engine::NextFrame;
    for (std::size_t at = 0; at < _imageList.size();) {
        const Engine::Ref<Engine::SceneObject> object = _imageList[at].Lock();
        if (!object) {
            // The next slot moves into this place, so the position is not advanced.
            _imageList.erase(_imageList.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        // The count is read after the wait, so a parse made in the meantime is respected.
        if (at >= _imagesIndex.size()) {
            object->SetActive(false);
        }
        ++at;
    }
}

} // namespace ZqFrame::Item
