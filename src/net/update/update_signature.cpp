/*
 * Signs the file lists of updates and checks them again with Ed25519 through OpenSSL. SignList
 * writes a line for each digest, signs exactly those bytes with Sign and appends the signature
 * line. ReadList finds that line, hands the text before it to Verify, and parses digests only once
 * Verify has agreed. Verify and IsRequired rest on the key text that PackageKey keeps for the
 * whole process, while Sign and VerifyWith take their key as an argument.
 */
#include "net/update/update_signature.h"

#include "core/log/diagnostic.h"
#include "host/application.h"
#include "host/files.h"
#include "net/http/crypto.h"
#include "runtime/errors.h"
#include "runtime/text.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <filesystem>
#include <memory>

namespace ZqFrame {
namespace {

// SignList writes this marker and ReadList searches for it, so a change here makes lists signed
// earlier unreadable. The space at the end is part of it.
constexpr std::string_view SignatureLine = "signature ";
// Raw bytes, before Base-64 makes 88 characters of them.
constexpr std::size_t Ed25519SignatureSize = 64;

using KeyHandle = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using ContextHandle = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

/// The Ed25519 key of a PEM text, private or public; empty when it is neither.
KeyHandle ReadKey(const std::string& pem, bool isPrivate) {
    // The BIO reads the bytes of `pem` in place and copies nothing, so `pem` has to live until the
    // key is parsed.
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(
        BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    EVP_PKEY* key = isPrivate ? PEM_read_bio_PrivateKey(memory.get(), nullptr, nullptr, nullptr)
                              : PEM_read_bio_PUBKEY(memory.get(), nullptr, nullptr, nullptr);
    KeyHandle handle(key, EVP_PKEY_free);
    // PEM can just as well hold an RSA or EC key, which parses without error. Such a key is freed
    // here, and callers see the same empty handle as for unreadable text.
    if (handle && EVP_PKEY_id(handle.get()) != EVP_PKEY_ED25519) {
        handle.reset();
    }
    return handle;
}

const unsigned char* Unsigned(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

bool UpdateSignature::IsRequired() {
    return !PackageKey().empty();
}

const std::string& UpdateSignature::PackageKey() {
    // The lambda runs at the first call only, so a key file that changes later is noticed by the
    // next process.
    static const std::string key = [] {
        const std::filesystem::path path = Engine::Files::Resolve(Engine::Application::StreamingAssetsPath() +
                                                                  "/" + std::string(KeyFileName));
        if (!std::filesystem::is_regular_file(path)) {
            Diagnostic::Log("UpdateSignature: the package has no update key, so downloaded updates are not "
                            "checked for a signature.",
                            true);
            return std::string();
        }
        std::string pem(Engine::AsText(Engine::Files::Read(path)));
        if (!ReadKey(pem, false)) {
            // A key that cannot be read must not turn the check off.
            Diagnostic::Error("UpdateSignature: " + path.string() +
                                  " is no Ed25519 public key; every downloaded update is refused.",
                              true);
        }
        // A text that is not empty goes back even when it did not parse: IsRequired then stays
        // true, and VerifyWith answers false for each signature.
        return pem;
    }();
    return key;
}

bool UpdateSignature::Verify(const std::string& text, const std::string& signature) {
    // Without a package key the signature is not even decoded.
    return !IsRequired() || VerifyWith(text, signature, PackageKey());
}

std::string UpdateSignature::Sign(std::string_view text, const std::string& privateKeyPem) {
    const KeyHandle key = ReadKey(privateKeyPem, true);
    if (!key) {
        throw Engine::FormatError("The signing key is no Ed25519 private key in PEM.");
    }
    const ContextHandle context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(Ed25519SignatureSize, '\0');
    std::size_t length = signature.size();
    // Ed25519 signs in one call and hashes by itself, so the digest type stays null and the whole
    // text is passed at once. `length` goes in as the room in the buffer and comes back as the
    // bytes written.
    if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       Unsigned(text), text.size()) != 1) {
        throw Engine::FormatError("The text could not be signed.");
    }
    signature.resize(length);
    return Crypto::encodeBase64(signature);
}

bool UpdateSignature::VerifyWith(std::string_view text, std::string_view signature,
                                 const std::string& publicKeyPem) {
    const KeyHandle key = ReadKey(publicKeyPem, false);
    if (!key) {
        return false;
    }
    std::string raw;
    try {
        // Trimming drops the line break that SignList puts after the signature. Text that cannot
        // be decoded counts as a wrong signature, not as an error for the caller.
        raw = Crypto::decodeBase64(std::string(Engine::Trim(signature)));
    } catch (const Engine::FormatError&) {
        return false;
    }
    const ContextHandle context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // OpenSSL reports some failures with negative numbers, which would pass as true, hence the
    // comparison with 1.
    return EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), Unsigned(raw), raw.size(), Unsigned(text), text.size()) == 1;
}

std::string UpdateSignature::Sha256(Engine::ByteView bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    return Engine::ToHex(Engine::ByteView(digest, length));
}

std::string UpdateSignature::SignList(const Digests& digests, const std::string& privateKeyPem) {
    std::string lines;
    for (const auto& [path, digest] : digests) {
        // A break would split one entry into two lines, and ReadList would take the second for an
        // entry of its own or refuse the list.
        if (path.find_first_of("\r\n") != std::string::npos) {
            throw Engine::FormatError("A signed path cannot hold a line break: " + path);
        }
        lines += digest + "  " + path + "\n";
    }
    // The signature covers the line break of the last entry too. The map keeps its paths sorted,
    // so equal digests give equal lines.
    return lines + std::string(SignatureLine) + Sign(lines, privateKeyPem) + "\n";
}

std::optional<UpdateSignature::Digests> UpdateSignature::ReadList(std::string_view text) {
    // For "ab  x\nsignature S\n" the break is found at 5, so `start` is 6 and `lines` is "ab
    // x\n", the very bytes that were signed. A list without entries begins with the marker and has
    // no break before it, which is why that case gives 0.
    const std::size_t last = text.rfind(std::string("\n") + std::string(SignatureLine));
    const std::size_t start = text.starts_with(SignatureLine)  ? 0
                              : last == std::string_view::npos ? last
                                                               : last + 1;
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view lines = text.substr(0, start);
    if (!Verify(std::string(lines), std::string(text.substr(start + SignatureLine.size())))) {
        return std::nullopt;
    }
    Digests digests;
    for (const std::string& line : Engine::Split(lines, "\n")) {
        if (line.empty()) {
            continue;
        }
        const std::size_t gap = line.find("  ");
        // One malformed line refuses the whole list. "ab  x" has its gap at 2 and a size of 5, so
        // a path remains; "ab  " has size 4 and none.
        if (gap == std::string::npos || gap == 0 || gap + 2 >= line.size()) {
            return std::nullopt;
        }
        digests[line.substr(gap + 2)] = line.substr(0, gap);
    }
    return digests;
}

} // namespace ZqFrame
