#pragma once

#include "reflect/markers.h"
#include "runtime/bytes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ZqFrame {

/// Ed25519 signatures over what an update server holds, so that whoever answers at the update address
/// cannot make the game run code of their own. The package carries the public key as its streaming file
/// "UpdateKey.pem"; the private key stays with the tool that writes the server's files.
///
/// A package without a key checks nothing, as games did before updates were signed, and says so once in the
/// log. Signatures are Base-64 text.
class ZQ_CLASS UpdateSignature {
public:
    /// SHA-256 digests in lower-case hex, by the path of each file relative to the update's root.
    using Digests = std::map<std::string, std::string>;

    ZQ_NATIVE static constexpr std::string_view KeyFileName = "UpdateKey.pem";
    /// The signed list of an update's files, beside its "AssetDatabase.manifest".
    ZQ_NATIVE static constexpr std::string_view ListFileName = "AssetDatabase.signature";

    /// Whether the running package carries a key, and so refuses what it does not cover.
    ZQ_PROPERTY static bool IsRequired();

    /// Whether `signature` is the package key's signature of `text`. True for anything when the package
    /// has no key; false for a signature that is no Base-64 text.
    static bool Verify(const std::string& text, const std::string& signature);

    /// The list file's text: a line "DIGEST  PATH" a file, then "signature " and the signature of the lines
    /// before it. A path cannot hold a line break. Throws `FormatError` for a key that is not an Ed25519
    /// private key in PEM.
    ZQ_NATIVE static std::string SignList(const Digests& digests, const std::string& privateKeyPem);
    /// The digests of a list whose signature the package's key makes; none for a list that is damaged or
    /// signed with another key. Without a key in the package, the digests of any well-formed list.
    ZQ_NATIVE static std::optional<Digests> ReadList(std::string_view text);

    ZQ_NATIVE static std::string Sign(std::string_view text, const std::string& privateKeyPem);
    ZQ_NATIVE static bool VerifyWith(std::string_view text, std::string_view signature,
                                     const std::string& publicKeyPem);
    ZQ_NATIVE static std::string Sha256(Engine::ByteView bytes);

private:
    /// The package's public key in PEM, read once a process; empty without one.
    static const std::string& PackageKey();
};

} // namespace ZqFrame
