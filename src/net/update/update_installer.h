#pragma once

#include "reflect/markers.h"
#include "runtime/delegate.h"

#include <string>
#include <vector>

namespace ZqFrame {

/// Puts a downloaded update in place so that it is never half done. The update's zip (laid out as the asset
/// root: "AssetDatabase.manifest", "Resource.ini_" and the new bundles under the bundle and platform
/// folders) and the patches of changed bundles go into a staging folder first; the staged update is checked
/// as a start checks it (every bundle that the manifest names with the CRC it names, the versions agreeing,
/// the signature when the package wants one); only then are its files moved into the asset root, the
/// manifest last. A failure leaves the asset root as it was.
///
/// The update is used from the next start of the game: restart the player with
/// `ZqFrame.Native.RestartApplication()`.
class ZQ_CLASS UpdateInstaller {
public:
    /// The reason of a failure, or empty once the update is in place.
    using InstallCallback = Engine::Delegate<void(const std::string&)>;

    /// Installs on a worker, then calls back on the main thread. `patchedBundles[i]` is made by applying
    /// `patchFiles[i]` to the package's copy of that bundle. One install runs at a time; another one asked
    /// for meanwhile is refused through its callback.
    static void Install(const std::string& zipPath, const std::vector<std::string>& patchedBundles,
                        const std::vector<std::string>& patchFiles, const InstallCallback& callback);

    /// The same, on the calling thread: the reason of a failure, or empty.
    static std::string InstallNow(const std::string& zipPath, const std::vector<std::string>& patchedBundles,
                                  const std::vector<std::string>& patchFiles);

    /// The folder where an update is put together, beside the asset root.
    ZQ_PROPERTY static std::string StagingPath();

    /// The resource version of the package's own manifest, which an update's patches are made against.
    ZQ_PROPERTY static int PackagedResourceVersion();
};

} // namespace ZqFrame
