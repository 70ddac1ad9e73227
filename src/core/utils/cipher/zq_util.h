#pragma once

#include "animation/skeletal/animation_state.h"
#include "bundle/asset.h"
#include "runtime/byte_stream.h"
#include "runtime/bytes.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace ZqFrame {

/// Encodings, ciphers and digests for scripts, and the scrambling of the script bundle's scripts.
class ZQ_CLASS ZqUtil {
public:
    static std::string ToBase64String(std::string_view str);
    /// Throws `FormatError` for text that is not Base64; bytes that are not UTF-8 read as U+FFFD.
    static std::string FromBase64String(std::string_view str);

    /// Empty when the file is missing.
    static Engine::Bytes LoadFileToLuaString(const std::string& filePath);
    static Engine::Bytes ConvertTextAssetToLuaString(const Engine::Ref<Engine::TextAsset>& asset);
    /// 0 for no asset.
    static std::uint32_t getCrcFromTextAsset(const Engine::Ref<Engine::TextAsset>& asset);

    /// The rest of the stream, read through a buffer that the calls of a thread share.
    ZQ_NATIVE static Engine::Bytes ReadAllBytes(std::istream& reader);
    /// The rest of the stream, from its position; empty for no stream.
    static Engine::Bytes ReadAllBytes(const Engine::Ref<Engine::ByteStream>& reader);

    /// With a key: DES in CBC mode with PKCS#7 padding, the 8-byte key serving as the vector too, into a new
    /// array. Without one: the script scrambling, done in place.
    static Engine::Bytes Encrypt(Engine::Bytes& buffer, const std::optional<Engine::Bytes>& key);
    /// The reverse of `Encrypt`. A wrong key length or bad padding throws.
    static Engine::Bytes Decrypt(Engine::Bytes& buffer, const std::optional<Engine::Bytes>& key);

    /// Encrypts, despite its name: the DES form of `data` under `key`, in upper-case hexadecimal.
    static std::string DecryptDESStr(std::string_view data, std::string_view key);
    /// The MD5 digest in upper-case hexadecimal.
    static std::string DecryptMD5Str(std::string_view data);

    /// The 32-bit hash of the text's UTF-16 units, as an unsigned number.
    static std::int64_t toHashCode(std::string_view str);

    /// The customer-support page's address that the Java side builds from the player's facts. The log line
    /// leaves out its query, which carries the key and the player's id. `constPreStr` is not used.
    static std::string getSupportUrl(const std::string& fid, const std::string& key,
                                     const std::string& headimgurl, const std::string& nickname,
                                     const std::string& openid, const std::string& constPreStr);

    /// Adds or removes a listener of an animation state's completion event.
    static void AddComplete(const Engine::Ref<Engine::Skeletal::AnimationState>& state,
                            const Engine::Skeletal::TrackEntryDelegate& trackEntryDelegate);
    static void SubComplete(const Engine::Ref<Engine::Skeletal::AnimationState>& state,
                            const Engine::Skeletal::TrackEntryDelegate& trackEntryDelegate);
};

} // namespace ZqFrame
