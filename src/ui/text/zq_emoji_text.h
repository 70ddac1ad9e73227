#pragma once

#include "canvas/text.h"
#include "scene/behaviour.h"
#include "ui/text/zq_emoji_resource.h"

#include <optional>
#include <string>
#include <vector>

namespace ZqFrame::Item {

/// Shows emoji as images over the text component on its object: each emoji that `emojiRes` knows becomes
/// one em quad in the text, and a frame later, once the text is laid out, an emoji image is put over it.
class ZQ_CLASS ZqEmojiText : public Engine::ScriptBehaviour {
public:
    /// One emoji waiting for its image.
    struct ZQ_DATA PosStringTuple {
        /// The placeholder's glyph, counting every unit but spaces.
        int pos = 0;
        std::string emoji;
    };

    /// What takes an emoji's place in the text: U+2001.
    static constexpr char16_t emSpace = u'\u2001';
    std::vector<Engine::Weak<Engine::SceneObject>> faces;
    Engine::Weak<ZqEmojiResource> emojiRes;
    std::vector<PosStringTuple> emojiReplacements;

    void SetEmojiContent(const std::string& inputString);
    const std::string& GetEmojiContent() const { return _content; }
    /// The text with each known emoji, the longest of 12 to 4, 2 or 1 units, replaced by `emSpace`, cut
    /// once longer than `limit` units when `limit` is above 0. The placements are added to the list.
    std::string convertToDisplayText(const std::string& inputString,
                                     std::vector<PosStringTuple>& replacements, int limit);
    void StartSetUITextThatHasEmoji();
    Engine::Ref<Engine::Text> GetTextComponent() const;
    static std::optional<std::string> GetConvertedString(const std::string& name) {
        return ZqEmojiResource::GetConvertedString(name);
    }
    static std::string CutEmojiString(const std::string& inputString, int limit);

protected:
    void OnActivate() override;
    void OnFirstFrame() override {}

private:
    Engine::Steps SetUITextThatHasEmoji(Engine::Ref<Engine::Text> text,
                                        std::vector<PosStringTuple> placements);
    void DestroyFaces();
    void Place(Engine::Text& text, const PosStringTuple& placement);

    std::string _content;
    Engine::RoutineHandle setEmojiCoro;
};

} // namespace ZqFrame::Item
