#include "net/http/crypto.h"

#include "math/random.h"
#include "runtime/errors.h"

#include <openssl/evp.h>

namespace ZqFrame {
namespace {

constexpr int InsertedKeyLength = 16;

} // namespace

std::string Crypto::encodeBase64(const std::string& text) {
    std::string encoded(4 * ((text.size() + 2) / 3), '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    encoded.resize(length);
    return encoded;
}

std::string Crypto::decodeBase64(const std::string& text) {
    const auto isBase64 = [](char character) {
        return std::isalnum(static_cast<unsigned char>(character)) || character == '+' || character == '/';
    };
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    if (text.size() % 4 != 0 ||
        !std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding), isBase64)) {
        throw Engine::FormatError("The input is not a valid Base-64 string.");
    }
    std::string decoded(text.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) {
        throw Engine::FormatError("The input is not a valid Base-64 string.");
    }
    decoded.resize(length - padding);
    return decoded;
}

std::string Crypto::randomKey(int len) {
    constexpr std::string_view Characters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string key;
    for (int index = 0; index < len; ++index) {
        key += Characters[Engine::Random::RangeInt(0, static_cast<int>(Characters.size()))];
    }
    return key;
}

std::string Crypto::encryptHttpData(const std::string& data) {
    const std::string base = encodeBase64(data);
    if (base.empty()) {
        throw Engine::RangeError("There is nothing to scramble.");
    }
    const std::size_t middle = base.size() / 2 - 1;
    std::string scrambled = base.substr(0, middle) + randomKey(InsertedKeyLength) + base.substr(middle);
    return scrambled.substr(0, 1) + randomKey(1) + scrambled.substr(1);
}

std::string Crypto::decryptHttpData(const std::string& data) {
    if (data.size() < InsertedKeyLength + 2) {
        throw Engine::FormatError("The text is too short to be a scrambled payload.");
    }
    const std::string text = data.substr(0, 1) + data.substr(2);
    const std::size_t middle = (text.size() - InsertedKeyLength) / 2;
    if (middle < 1) {
        throw Engine::FormatError("The text is too short to be a scrambled payload.");
    }
    return decodeBase64(text.substr(0, middle - 1) + text.substr(middle - 1 + InsertedKeyLength));
}

} // namespace ZqFrame
