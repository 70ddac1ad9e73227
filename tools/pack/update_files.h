#pragma once

#include <filesystem>

namespace Pack {

struct UpdateOptions {
    /// The package that players have.
    std::filesystem::path basePackage;
    /// The package to bring them to: the same package version, a later resource version.
    std::filesystem::path newPackage;
    /// The folder that the update server serves.
    std::filesystem::path output;
    /// An Ed25519 private key in PEM; empty signs nothing.
    std::filesystem::path signingKey;
};

/// Writes what the update server holds to bring players of one package to another:
///
///     update.zip        AssetDatabase.manifest, Resource.ini_, the signed list when signing, and under
///                       AssetBundles/Android/ the bundle manifest and every bundle the base lacks
///     patches/NAME.patch  a binary patch of each bundle that both have and that changed, made against the
///                       base's copy
///     Resource.ini_     the new version file
///     update.json       the plan: versions, base version, and the sizes and CRCs of the zip, the patches and
///                       the changed bundles
///     update.json.sig   the plan's signature, when signing
///
/// Throws, naming the reason, when the packages are not two resource versions of one package version, or
/// when they differ in what an update cannot carry (built-in resources, streaming files).
void WriteUpdateFiles(const UpdateOptions& options);

} // namespace Pack
