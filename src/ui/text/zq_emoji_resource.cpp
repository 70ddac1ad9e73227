/*
 * Decodes sprite names into emoji text and keeps a map from that text to the sprites, which the
 * first lookup fills and later ones share.
 */
#include "ui/text/zq_emoji_resource.h"

#include "runtime/text.h"

#include <charconv>

namespace ZqFrame::Item {

namespace {

constexpr char32_t LargestCodePoint = 0x10FFFF;

} // namespace

// The name "1f1e8-1f1f3" becomes the UTF-8 text of those two code points; one bad piece rejects
// the whole name.
std::optional<std::string> ZqEmojiResource::GetConvertedString(const std::string& name) {
    std::string key;
    for (const std::string& piece : Engine::Split(name, "-")) {
        std::uint32_t codePoint = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), codePoint, 16);
        const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        // `from_chars` stops at the first character that is no hexadecimal digit, so without the
        // check of `end` the piece "1F60G" would pass as 1F60.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() ||
            codePoint > LargestCodePoint || isSurrogate) {
            return std::nullopt;
        }
        Engine::AppendCodePoint(key, codePoint);
    }
    return key;
}

const std::map<std::string, Engine::Ref<Engine::Sprite>>& ZqEmojiResource::GetSpriteDict() {
    if (_spritesDict) {
        return *_spritesDict;
    }
    // Set before the loop, so even a map that ends up empty counts as built.
    _spritesDict.emplace();
    for (const Engine::Ref<Engine::Sprite>& sprite : sprites) {
        if (!sprite) {
            continue;
        }
        if (const std::optional<std::string> key = GetConvertedString(sprite->Name())) {
            _spritesDict->emplace(*key, sprite);
        }
    }
    return *_spritesDict;
}

Engine::Ref<Engine::Sprite> ZqEmojiResource::GetSpriteByEmojiKey(const std::string& key) {
    const auto& sprites = GetSpriteDict();
    const auto found = sprites.find(key);
    return found == sprites.end() ? nullptr : found->second;
}

bool ZqEmojiResource::ContainsKey(const std::string& key) {
    return GetSpriteDict().contains(key);
}

} // namespace ZqFrame::Item
