#pragma once

#include "canvas/image.h"
#include "render/sprite.h"
#include "scene/behaviour.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ZqFrame::Item {

/// The emoji sprites and the image template that emoji texts copy. A sprite is named by its code points in
/// hexadecimal joined by "-"; its key is the text of those code points.
class ZQ_CLASS ZqEmojiResource : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> imagePrefab;
    std::vector<Engine::Ref<Engine::Sprite>> sprites;

    /// Built at the first call; later changes of `sprites` do not reach it. Sprites whose name is not of
    /// code points, or whose key an earlier sprite took, are left out.
    const std::map<std::string, Engine::Ref<Engine::Sprite>>& GetSpriteDict();
    /// The key of a sprite name; none when a piece is no hexadecimal code point.
    static std::optional<std::string> GetConvertedString(const std::string& name);
    Engine::Ref<Engine::Sprite> GetSpriteByEmojiKey(const std::string& key);
    bool ContainsKey(const std::string& key);

private:
    std::optional<std::map<std::string, Engine::Ref<Engine::Sprite>>> _spritesDict;
};

} // namespace ZqFrame::Item
