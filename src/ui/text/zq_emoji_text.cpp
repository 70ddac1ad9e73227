#include "ui/text/zq_emoji_text.h"

#include "canvas/rect_transform.h"
#include "core/log/diagnostic.h"
#include "lua_host/helpers/text_util.h"
#include "runtime/text.h"
#include "scene/scene_object.h"
#include "ui/text/mesh_anchor.h"

#include <array>

namespace ZqFrame::Item {

namespace {

/// The key lengths looked for, longest first. Three is not among them.
constexpr std::array KeyLengths = {12, 11, 10, 9, 8, 7, 6, 5, 4, 2, 1};

} // namespace

std::string ZqEmojiText::convertToDisplayText(const std::string& inputString,
                                              std::vector<PosStringTuple>& replacements, int limit) {
    const Engine::Ref<ZqEmojiResource> resource = emojiRes.Lock();
    const std::u16string input = Engine::Utf16::FromUtf8(inputString);
    std::u16string output;
    int spaces = 0;
    for (std::size_t at = 0; at < input.size();) {
        std::optional<std::string> found;
        int taken = 0;
        for (const int length : KeyLengths) {
            if (!resource || at + static_cast<std::size_t>(length) > input.size()) {
                continue;
            }
            std::string key = Engine::Utf16::ToUtf8(std::u16string_view(input).substr(at, length));
            if (resource->ContainsKey(key)) {
                found = std::move(key);
                taken = length;
                break;
            }
        }
        if (found) {
            output.push_back(emSpace);
            replacements.push_back({static_cast<int>(output.size()) - 1 - spaces, *found});
            at += static_cast<std::size_t>(taken);
        } else {
            spaces += input[at] == u' ';
            output.push_back(input[at]);
            ++at;
        }
        if (limit > 0 && static_cast<int>(output.size()) > limit) {
            break;
        }
    }
    return Engine::Utf16::ToUtf8(output);
}

Engine::Ref<Engine::Text> ZqEmojiText::GetTextComponent() const {
    return GetComponent<Engine::Text>();
}

std::string ZqEmojiText::CutEmojiString(const std::string& inputString, int limit) {
    return ZqLua::TextUtil::CutSubstring(inputString, limit);
}

void ZqEmojiText::SetEmojiContent(const std::string& inputString) {
    _content = inputString;
    emojiReplacements.clear();
    const Engine::Ref<Engine::Text> text = GetTextComponent();
    const std::string shown = convertToDisplayText(inputString, emojiReplacements, 0);
    if (text) {
        text->SetText(shown);
    }
    if (IsActiveAndEnabled()) {
        StartSetUITextThatHasEmoji();
    } else if (emojiReplacements.empty()) {
        // No placement will run at the next activation to take the old images away.
        DestroyFaces();
    }
}

void ZqEmojiText::StartSetUITextThatHasEmoji() {
    if (setEmojiCoro) {
        StopRoutine(setEmojiCoro);
        setEmojiCoro = nullptr;
    }
    setEmojiCoro = StartRoutine(SetUITextThatHasEmoji(GetTextComponent(), emojiReplacements));
    emojiReplacements.clear();
}

void ZqEmojiText::OnActivate() {
    ScriptBehaviour::OnActivate();
    if (!emojiReplacements.empty()) {
        StartSetUITextThatHasEmoji();
    }
}

void ZqEmojiText::DestroyFaces() {
    for (const Engine::Weak<Engine::SceneObject>& face : faces) {
        if (const Engine::Ref<Engine::SceneObject> object = face.Lock()) {
            Engine::EngineObject::Destroy(object);
        }
    }
    faces.clear();
}

Engine::Steps ZqEmojiText::SetUITextThatHasEmoji(Engine::Ref<Engine::Text> text,
                                                 std::vector<PosStringTuple> placements) {
    co_yield Engine::NextFrame;
    DestroyFaces();
    if (text && !text->IsDestroyed()) {
        // The canvas lays texts out only when it draws; the placements need this text's layout now.
        text->RebuildIfDirty();
        for (const PosStringTuple& placement : placements) {
            Place(*text, placement);
        }
    }
    setEmojiCoro = nullptr;
}

void ZqEmojiText::Place(Engine::Text& text, const PosStringTuple& placement) {
    const Engine::Ref<ZqEmojiResource> resource = emojiRes.Lock();
    if (!resource || !resource->imagePrefab) {
        return;
    }
    const Engine::Ref<Engine::Image> image = Engine::Clone(*resource->imagePrefab);
    faces.emplace_back(&image->sceneObject());
    image->transform().SetParent(Engine::Ref<Engine::Transform>(&text.transform()), false);
    // The layout tells where each unit went, whatever spaces and tags came first: the placeholder's pen
    // position at the top of its line is the corner that the image hangs from. It is the em quad with
    // `pos` units other than spaces before it, so that an em quad typed in the content is not taken.
    const std::u16string units = Engine::Utf16::FromUtf8(text.GetText());
    const std::vector<Engine::UICharInfo>& characters = text.CachedTextGenerator().Characters();
    int glyphs = 0;
    std::optional<Engine::Vector2> corner;
    for (std::size_t at = 0; at < units.size() && at < characters.size(); ++at) {
        if (units[at] == emSpace && glyphs == placement.pos) {
            corner = characters[at].cursorPos;
            break;
        }
        glyphs += units[at] != u' ';
    }
    if (characters.empty()) {
        Diagnostic::Log("exception:the text has no layout stack:" + text.sceneObject().Name(), true);
    } else {
        PlaceAtMeshPoint(image->rectTransform(), text.rectTransform(),
                         corner.value_or(characters.back().cursorPos));
    }
    const auto side = static_cast<float>(text.FontSize() - 1);
    image->rectTransform().SetSizeDelta({side, side});
    image->SetSprite(resource->GetSpriteByEmojiKey(placement.emoji));
}

} // namespace ZqFrame::Item
