#include "core/utils/cipher/zq_util.h"

#include "core/log/diagnostic.h"
#include "core/utils/files/crc.h"
#include "core/utils/files/file_utils.h"
#include "core/utils/text/coding_utils.h"
#include "core/utils/text/text_hash.h"
#include "java/java_object.h"
#include "runtime/errors.h"
#include "runtime/text.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <array>
#include <istream>
#include <limits>
#include <memory>

namespace ZqFrame {
namespace {

constexpr std::size_t ReadBufferSize = 10'240;
constexpr std::size_t DesKeySize = 8;

/// DES lives in OpenSSL's legacy provider, which is loaded beside the default one once.
const EVP_CIPHER* DesCipher() {
    static const EVP_CIPHER* cipher = [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        return EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    }();
    if (!cipher) {
        throw Engine::InvalidOperationError("DES is not available.");
    }
    return cipher;
}

Engine::Bytes RunDes(const Engine::Bytes& input, const Engine::Bytes& key, bool encrypt) {
    if (key.size() != DesKeySize) {
        throw Engine::ArgumentError("A DES key has 8 bytes, not " + std::to_string(key.size()) + ".");
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // The key also serves as the vector: stored scripts and peers depend on it.
    if (!context ||
        EVP_CipherInit_ex2(context.get(), DesCipher(), key.data(), key.data(), encrypt, nullptr) != 1) {
        throw Engine::InvalidOperationError("DES cannot start.");
    }
    Engine::Bytes output(input.size() + DesKeySize);
    int written = 0;
    int finished = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &finished) != 1) {
        throw Engine::FormatError("The data is not DES under this key: its length or padding is wrong.");
    }
    output.resize(static_cast<std::size_t>(written + finished));
    return output;
}

/// What the scrambling adds to a byte: it depends on the buffer's length and the byte's place only.
std::uint8_t ScrambleOffset(std::size_t length, std::size_t index) {
    return static_cast<std::uint8_t>(length * 131 + index * 29 + (index >> 8) * 7 + 0x5B);
}

std::string UpperHex(Engine::ByteView bytes) {
    return Engine::ToUpper(Engine::ToHex(bytes));
}

} // namespace

std::string ZqUtil::ToBase64String(std::string_view str) {
    return Engine::ToBase64(Engine::AsBytes(str));
}

std::string ZqUtil::FromBase64String(std::string_view str) {
    return CodingUtils::ConvertToUTF8(std::string(Engine::AsText(Engine::FromBase64(str))));
}

Engine::Bytes ZqUtil::LoadFileToLuaString(const std::string& filePath) {
    return FileUtils::getDataFromFile(filePath).value_or(Engine::Bytes());
}

Engine::Bytes ZqUtil::ConvertTextAssetToLuaString(const Engine::Ref<Engine::TextAsset>& asset) {
    return asset ? asset->Content() : Engine::Bytes();
}

std::uint32_t ZqUtil::getCrcFromTextAsset(const Engine::Ref<Engine::TextAsset>& asset) {
    if (!asset) {
        return 0;
    }
    const Engine::Bytes& content = asset->Content();
    return CRC::CalculateDigest(content, 0, static_cast<std::uint32_t>(content.size()));
}

Engine::Bytes ZqUtil::ReadAllBytes(const Engine::Ref<Engine::ByteStream>& reader) {
    if (!reader) {
        return {};
    }
    return reader->Read(static_cast<int>(
        std::clamp<std::int64_t>(reader->Length() - reader->Position(), 0, std::numeric_limits<int>::max())));
}

Engine::Bytes ZqUtil::ReadAllBytes(std::istream& reader) {
    thread_local std::array<char, ReadBufferSize> buffer;
    Engine::Bytes result;
    while (reader) {
        reader.read(buffer.data(), buffer.size());
        const auto count = static_cast<std::size_t>(reader.gcount());
        if (count == 0) {
            break;
        }
        result.insert(result.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
    }
    return result;
}

Engine::Bytes ZqUtil::Encrypt(Engine::Bytes& buffer, const std::optional<Engine::Bytes>& key) {
    if (key) {
        return RunDes(buffer, *key, true);
    }
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = static_cast<std::uint8_t>(buffer[i] + ScrambleOffset(buffer.size(), i));
    }
    return buffer;
}

Engine::Bytes ZqUtil::Decrypt(Engine::Bytes& buffer, const std::optional<Engine::Bytes>& key) {
    if (key) {
        return RunDes(buffer, *key, false);
    }
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = static_cast<std::uint8_t>(buffer[i] - ScrambleOffset(buffer.size(), i));
    }
    return buffer;
}

std::string ZqUtil::DecryptDESStr(std::string_view data, std::string_view key) {
    Engine::Bytes input = Engine::ToBytes(data);
    return UpperHex(Encrypt(input, Engine::ToBytes(key)));
}

std::string ZqUtil::DecryptMD5Str(std::string_view data) {
    return UpperHex(Engine::Md5(Engine::AsBytes(data)));
}

std::int64_t ZqUtil::toHashCode(std::string_view str) {
    return TextHash(str);
}

void ZqUtil::AddComplete(const Engine::Ref<Engine::Skeletal::AnimationState>& state,
                         const Engine::Skeletal::TrackEntryDelegate& trackEntryDelegate) {
    state->Complete += trackEntryDelegate;
}

void ZqUtil::SubComplete(const Engine::Ref<Engine::Skeletal::AnimationState>& state,
                         const Engine::Skeletal::TrackEntryDelegate& trackEntryDelegate) {
    state->Complete -= trackEntryDelegate;
}

std::string ZqUtil::getSupportUrl(const std::string& fid, const std::string& key,
                                  const std::string& headimgurl, const std::string& nickname,
                                  const std::string& openid, const std::string&) {
    const auto url = Engine::JavaObject::ForClass("com/ubrela/main/Plavo")
                         ->CallStatic<std::string>("getSupportUrl", {fid, key, headimgurl, nickname, openid});
    Diagnostic::Log("ZqUtil ANDROID getSupportUrl:" + url.substr(0, url.find_first_of("?#")), true);
    return url;
}

} // namespace ZqFrame
