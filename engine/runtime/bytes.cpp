#include "runtime/bytes.h"

#include "runtime/errors.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/md5.h>
#include <zlib.h>

namespace Engine {

std::uint32_t Crc32(ByteView bytes, std::uint32_t running) {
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
