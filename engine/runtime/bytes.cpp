/*
 * Converts binary data to and from text and computes checksums, leaving the work to OpenSSL, zlib
 * and fmt. The functions share no state; the code around each library call sizes its buffer and
 * corrects for its conventions.
 */
#include "runtime/bytes.h"

#include "runtime/errors.h"
#include "runtime/text.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <zlib.h>

namespace Engine {

std::string ToBase64(ByteView bytes) {
    // The extra byte holds the NUL that EVP_EncodeBlock appends: 4 bytes need 8 characters plus 1,
    // and the resize drops it.
    std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return encoded;
}

Bytes FromBase64(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    Bytes decoded(trimmed.size() / 4 * 3 + 3);
    const int length =
        trimmed.size() % 4 != 0
            ? -1
            : EVP_DecodeBlock(decoded.data(), reinterpret_cast<const unsigned char*>(trimmed.data()),
                              static_cast<int>(trimmed.size()));
    // EVP_DecodeBlock counts padding as zero bytes, so "TQ==" yields 3 bytes, of which the last 2
    // are cut. It can also take '=' in the middle, hence the search ahead of the padding.
    const std::size_t padding = trimmed.ends_with("==") ? 2 : (trimmed.ends_with('=') ? 1 : 0);
    if (length < 0 || trimmed.substr(0, trimmed.size() - padding).find('=') != std::string_view::npos) {
        throw FormatError("The input is not valid Base64.");
    }
    decoded.resize(static_cast<std::size_t>(length) - padding);
    return decoded;
}

std::uint32_t Crc32(ByteView bytes, std::uint32_t running) {
    // For a null buffer zlib returns its initial value, which would lose `running`, and an empty
    // view may hold null.
    return bytes.empty() ? running : static_cast<std::uint32_t>(crc32_z(running, bytes.data(), bytes.size()));
}

Bytes Md5(ByteView bytes) {
    Bytes digest(MD5_DIGEST_LENGTH);
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        throw InvalidOperationError("MD5 is not available.");
    }
    return digest;
}

std::string ToHex(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

} // namespace Engine
