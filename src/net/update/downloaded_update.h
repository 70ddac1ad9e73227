#pragma once

#include "reflect/markers.h"
#include "runtime/steps.h"

#include <optional>
#include <string>

namespace ZqPlugins {

/// Decides whether the update in the asset root is one whole version, before anything of it is used.
///
/// An update is whole when its downloaded "AssetDatabase.manifest" and its "Resource.ini_" are both there and
/// name the same resource version, and every bundle that the manifest names with another CRC than the
/// package's copy is there with that CRC. A package that carries an update key also wants the update's
/// signed list to cover the manifest, the version file and each downloaded bundle. What is not whole is
/// not a version: it is forgotten, and the package's copies play until the next update.
class ZQ_CLASS DownloadedUpdate {
public:
    ZQ_NATIVE static constexpr const char* ManifestFile = "AssetDatabase.manifest";
    ZQ_NATIVE static constexpr const char* VersionFile = "Resource.ini_";

    /// Why the update in `root` (laid out as the asset root) cannot be used, with the file that is at
    /// fault; none when it is whole, or when there is no update at all.
    ZQ_NATIVE static std::optional<std::string> FindFault(const std::string& root);

    /// Run at start-up after the version files were read: an update that is not whole is logged with its
    /// reason and forgotten, and the version files are read again.
    ZQ_NATIVE static Engine::Steps Check();

    /// Deletes the downloaded manifest, its signed list and the version file that vouches for them; the
    /// next start serves the package's copies and deletes the downloaded bundles. The version that the
    /// manifest named is kept as `DroppedVersion`.
    static void Forget();

    /// The resource version of the last update that was forgotten, or 0. The installer does not put that
    /// version in place again, so an update that a start finds not whole cannot restart the game for ever.
    ZQ_NATIVE static int DroppedVersion();

    /// The path of a bundle below an update's root: the bundle folder, the platform folder, the name.
    ZQ_NATIVE static std::string BundlePath(const std::string& name);
};

} // namespace ZqPlugins
