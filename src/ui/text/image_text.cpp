/*
 * Turns a string into a row of child images, one for each UTF-16 unit, by finding the unit in
 * `pattern` and taking the sprite at the same index. A new value only raises `bRefresh`; the next
 * `Tick` does the work in one of two ways. Cache mode reuses the images held in `images` and hides
 * the surplus. Plain mode destroys what `imageGO` remembers, builds the row again and then, unless
 * `fitSelf` is set, fits the object's size to it.
 */
#include "ui/text/image_text.h"

#include "canvas/content_size_fitter.h"
#include "canvas/layout_group.h"
#include "canvas/rect_transform.h"
#include "runtime/text.h"
#include "scene/scene_object.h"

#include <algorithm>

namespace ZqFrame::Item {

namespace {

std::string CharacterName(char16_t unit) {
    return Engine::Utf16::ToUtf8(std::u16string_view(&unit, 1));
}

} // namespace

void ImageText::SetValue(const std::string& v) {
    // An equal value causes no rebuild, and several changes between two ticks cause just one.
    // After a change of `sprites` or `pattern` alone, `bRefresh` has to be set directly.
    if (v == value) {
        return;
    }
    value = v;
    bRefresh = true;
}

Engine::Ref<Engine::Sprite> ImageText::GetSpriteWithChar(char16_t c) const {
    if (sprites.empty() || pattern.empty()) {
        return nullptr;
    }
    const std::u16string units = Engine::Utf16::FromUtf8(pattern);
    // With the pattern "0123456789" the unit '7' matches at index 7 and gives `sprites[7]`. A
    // later duplicate in the pattern is never returned, but it still takes up an index.
    for (std::size_t at = 0; at < units.size(); ++at) {
        if (units[at] == c && at < sprites.size()) {
            return sprites[at];
        }
    }
    return nullptr;
}

void ImageText::OnFirstFrame() {
    Behaviour::OnFirstFrame();
    bRefresh = true;
}

void ImageText::Tick() {
    if (!bRefresh) {
        return;
    }
    bRefresh = false;
    if (useCacheImage) {
        UpdateValueInCacheImage();
    } else {
        Reset();
        UpdateValue();
    }
}

void ImageText::UpdateValueInCacheImage() {
    const std::u16string units = Engine::Utf16::FromUtf8(value);
    const auto length = units.size();
    for (std::size_t at = length; at < images.size(); ++at) {
        if (const Engine::Ref<Engine::Image> image = images[at].Lock()) {
            image->sceneObject().SetActive(false);
        }
    }
    for (std::size_t at = 0; at < length; ++at) {
        Engine::Ref<Engine::Image> image = at < images.size() ? images[at].Lock() : nullptr;
        if (!image) {
            const std::string name = std::to_string(at + 1);
            // An empty or dead slot gets a copy of the first image, which carries over that
            // image's settings; a bare image is made only when the first is gone too.
            const Engine::Ref<Engine::Image> model = images.empty() ? nullptr : images.front().Lock();
            if (model) {
                image = Engine::Clone(*model);
                image->sceneObject().SetName(name);
            } else {
                const auto object = Engine::New<Engine::SceneObject>(name);
                object->AddComponent<Engine::RectTransform>();
                image = object->AddComponent<Engine::Image>();
            }
            image->transform().SetParent(Engine::Ref<Engine::Transform>(&transform()), false);
            if (at < images.size()) {
                images[at] = image;
            } else {
                images.emplace_back(image);
            }
        }
        image->SetSprite(GetSpriteWithChar(units[at]));
        image->sceneObject().SetActive(true);
        // An image made for a dead slot in the middle joins the parent after its siblings, so the
        // index puts it back in text order.
        image->transform().SetSiblingIndex(static_cast<int>(at));
    }
}

void ImageText::Reset() {
    for (const Engine::Weak<Engine::SceneObject>& object : imageGO) {
        if (const Engine::Ref<Engine::SceneObject> live = object.Lock()) {
            // Immediate, because `UpdateValue` counts the children straight afterwards and would
            // take over those still waiting to be destroyed.
            Engine::EngineObject::DestroyImmediate(live);
        }
    }
    imageGO.clear();
}

void ImageText::InitObject(const Engine::Ref<Engine::SceneObject>& object, const std::string& name) {
    object->SetName(name);
    const Engine::Ref<Engine::RectTransform> rect = object->GetComponent<Engine::RectTransform>();
    if (!rect) {
        return;
    }
    rect->SetParent(Engine::Ref<Engine::Transform>(&transform()), true);
    rect->SetAnchoredPosition3D({});
    rect->SetLocalRotation(Engine::Quaternion::Identity());
    rect->SetLocalScale(Engine::Vector3::One());
}

Engine::Ref<Engine::SceneObject> ImageText::CreateObject(const std::string& name) {
    const auto object = Engine::New<Engine::SceneObject>(name);
    object->AddComponent<Engine::RectTransform>();
    object->AddComponent<Engine::Image>();
    InitObject(object, name);
    return object;
}

void ImageText::UpdateValue() {
    const std::u16string units = Engine::Utf16::FromUtf8(value);
    const int existing = transform().ChildCount();
    imageGO.assign(units.size(), {});
    for (std::size_t at = 0; at < units.size(); ++at) {
        const std::string name = CharacterName(units[at]);
        Engine::Ref<Engine::SceneObject> object;
        // Children left after `Reset` are taken over in order: with two of them and the value
        // "305", they become "3" and "0", and a third is created. They enter `imageGO` as well, so
        // the next `Reset` destroys them.
        if (static_cast<int>(at) < existing) {
            object = &transform().GetChild(static_cast<int>(at)).sceneObject();
            InitObject(object, name);
        } else {
            object = CreateObject(name);
        }
        imageGO[at] = object;
        if (const Engine::Ref<Engine::Image> image = object->GetComponent<Engine::Image>()) {
            image->SetSprite(GetSpriteWithChar(units[at]));
            image->SetNativeSize();
        }
    }
    // Runs from the last child down, since removing one shifts the indices of those behind it.
    for (int child = transform().ChildCount() - 1; child >= static_cast<int>(units.size()); --child) {
        Engine::EngineObject::DestroyImmediate(
            Engine::Ref<Engine::SceneObject>(&transform().GetChild(child).sceneObject()));
    }
    if (!fitSelf) {
        ResetSize();
    }
}

void ImageText::ResetSize() {
    const Engine::Ref<Engine::ContentSizeFitter> fitter = GetComponent<Engine::ContentSizeFitter>();
    if (fitter && fitter->Enabled()) {
        return;
    }
    const Engine::Ref<Engine::RectTransform> rect = GetComponent<Engine::RectTransform>();
    if (GetComponent<Engine::HorizontalLayoutGroup>() && rect) {
        rect->SetSizeDelta(GetSize());
    }
}

Engine::Vector2 ImageText::GetSize() const {
    const Engine::Ref<Engine::HorizontalLayoutGroup> layout = GetComponent<Engine::HorizontalLayoutGroup>();
    const int count = transform().ChildCount();
    float width = 0;
    float height = 0;
    for (int child = 0; child < count; ++child) {
        const Engine::Ref<Engine::RectTransform> rect =
            transform().GetChild(child).sceneObject().GetComponent<Engine::RectTransform>();
        if (!rect) {
            continue;
        }
        width += rect->GetRect().width;
        height = rect->GetRect().height;
    }
    if (layout) {
        // Three children 20 wide, with spacing 2 and a total horizontal padding of 10, give 60 + 4
        // + 10 = 74. The `max` keeps an empty row from subtracting a gap.
        width += layout->Spacing() * static_cast<float>(std::max(count - 1, 0)) +
                 static_cast<float>(layout->Padding().Horizontal());
        height += static_cast<float>(layout->Padding().Vertical());
    }
    return {width, height};
}

void ImageText::sortSprites() {
    // Names compare as text, without case first and with case on a tie, so "n10" comes before
    // "n2". Missing sprites count as an empty name and go to the front. The order decides which
    // character each sprite draws, so `pattern` must follow it.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const Engine::Ref<Engine::Sprite>& a, const Engine::Ref<Engine::Sprite>& b) {
                         const std::string left = a ? a->Name() : std::string();
                         const std::string right = b ? b->Name() : std::string();
                         return Engine::ToLower(left) < Engine::ToLower(right) ||
                                (Engine::ToLower(left) == Engine::ToLower(right) && left < right);
                     });
}

} // namespace ZqFrame::Item
