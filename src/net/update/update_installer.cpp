#include "net/update/update_installer.h"

#include "assets/database/manifest_reader.h"
#include "assets/database/zq_asset_database.h"
#include "core/config/game_environment.h"
#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "core/utils/files/file_utils.h"
#include "host/application.h"
#include "host/files.h"
#include "net/patch/bsdiff_delegate.h"
#include "net/update/downloaded_update.h"
#include "net/update/update_signature.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/main_thread.h"
#include "runtime/text.h"

#include <atomic>
#include <filesystem>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;
using ZqPlugins::DownloadedUpdate;

std::atomic<bool> isInstalling = false;

std::string PackagedBundleAddress(const std::string& name) {
    return Engine::Application::StreamingAssetsPath() + "/" + DownloadedUpdate::BundlePath(name);
}

/// Thrown with the reason that an install stops for.
struct InstallFailure {
    std::string reason;
};

void Patch(const fs::path& staging, const std::string& bundle, const std::string& patchFile) {
    if (!ManifestReader::IsSafeName(bundle)) {
        throw InstallFailure{"the patched bundle's name " + bundle + " is not a bundle name"};
    }
    if (!fs::is_regular_file(patchFile)) {
        throw InstallFailure{"the patch " + patchFile + " is missing"};
    }
    const fs::path target = staging / DownloadedUpdate::BundlePath(bundle);
    fs::create_directories(target.parent_path());
    try {
        BsdiffDelegate::delegate_Patch(
            {Engine::Files::Resolve(PackagedBundleAddress(bundle)).string(), target.string(), patchFile},
            false);
    } catch (const std::exception& error) {
        throw InstallFailure{"the patch " + patchFile + " of the bundle " + bundle +
                             " failed: " + error.what()};
    }
}

void CheckStaged(const fs::path& staging) {
    if (!fs::exists(staging / DownloadedUpdate::ManifestFile)) {
        throw InstallFailure{std::string("the update holds no ") + DownloadedUpdate::ManifestFile};
    }
    if (const auto fault = DownloadedUpdate::FindFault(staging.string())) {
        throw InstallFailure{*fault};
    }
    BundleDescMap bundles;
    const int version = ManifestReader::Read(
        Engine::AsText(Engine::Files::Read(staging / DownloadedUpdate::ManifestFile)), bundles);
    if (version == DownloadedUpdate::DroppedVersion()) {
        throw InstallFailure{Engine::Format(
            "the version {0} was found not whole at a start and dropped, so it is not put in place again",
            version)};
    }
    const int packaged = UpdateInstaller::PackagedResourceVersion();
    if (version <= packaged ||
        ZqAssetDatabase::ToBaseVersion(version) != ZqAssetDatabase::ToBaseVersion(packaged)) {
        throw InstallFailure{
            Engine::Format("the update's version {0} is no later version of the package's resources {1}",
                           version, packaged)};
    }
}

/// Moves one file over its place in the asset root; a rename replaces the old file in one step.
void MoveIntoRoot(const fs::path& staging, const fs::path& root, const fs::path& relative) {
    fs::create_directories((root / relative).parent_path());
    fs::rename(staging / relative, root / relative);
}

void MoveIntoPlace(const fs::path& staging) {
    const fs::path root(ZqPlugins::GameEnvironment::AssetRootPath());
    const fs::path bundles = fs::path(DownloadedUpdate::BundlePath("")).parent_path();
    if (fs::is_directory(staging / bundles)) {
        // A bundle's name may hold folders. The files are listed before any moves, which change the folders.
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(staging / bundles)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path().lexically_relative(staging));
            }
        }
        for (const fs::path& file : files) {
            MoveIntoRoot(staging, root, file);
        }
    }
    // The manifest goes last: until it is there, a start finds the versions disagreeing and plays the
    // package.
    for (const std::string& file :
         {std::string(DownloadedUpdate::VersionFile), std::string(UpdateSignature::ListFileName),
          std::string(DownloadedUpdate::ManifestFile)}) {
        if (fs::exists(staging / file)) {
            MoveIntoRoot(staging, root, file);
        }
    }
}

} // namespace

std::string UpdateInstaller::StagingPath() {
    return ZqPlugins::GameEnvironment::StoragePath() + "UpdateStaging/";
}

int UpdateInstaller::PackagedResourceVersion() {
    BundleDescMap bundles;
    try {
        return ManifestReader::Read(Engine::AsText(Engine::Files::Read(Engine::Files::Resolve(
                                        PackagedBundleAddress(DownloadedUpdate::ManifestFile)))),
                                    bundles);
    } catch (const std::exception& error) {
        Diagnostic::Error(std::string("UpdateInstaller: the package's manifest: ") + error.what(), true);
        return 0;
    }
}

std::string UpdateInstaller::InstallNow(const std::string& zipPath,
                                        const std::vector<std::string>& patchedBundles,
                                        const std::vector<std::string>& patchFiles) {
    const fs::path staging(StagingPath());
    std::string reason;
    try {
        if (patchedBundles.size() != patchFiles.size()) {
            throw InstallFailure{Engine::Format("{0} patched bundles are named for {1} patch files",
                                                patchedBundles.size(), patchFiles.size())};
        }
        fs::remove_all(staging);
        fs::create_directories(staging);
        try {
            FileUtils::ExtractZipFile(zipPath, staging.string(), "");
        } catch (const std::exception& error) {
            throw InstallFailure{"the zip " + zipPath + " cannot be read: " + error.what()};
        }
        for (std::size_t i = 0; i < patchedBundles.size(); ++i) {
            Patch(staging, patchedBundles[i], patchFiles[i]);
        }
        CheckStaged(staging);
        MoveIntoPlace(staging);
    } catch (const InstallFailure& failure) {
        reason = failure.reason;
    } catch (const std::exception& error) {
        reason = error.what();
    }
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    if (reason.empty()) {
        Diagnostic::Log("UpdateInstaller: the update from " + zipPath + " is in place for the next start.",
                        true);
        return reason;
    }
    const std::string line = "UpdateInstaller: the update from " + zipPath + " is not installed: " + reason;
    Diagnostic::Error(line, true);
    Engine::Console::LogError(line);
    return reason;
}

void UpdateInstaller::Install(const std::string& zipPath, const std::vector<std::string>& patchedBundles,
                              const std::vector<std::string>& patchFiles, const InstallCallback& callback) {
    if (isInstalling.exchange(true)) {
        Engine::MainThread::Post([callback] {
            if (callback) {
                callback("an install is running already");
            }
        });
        return;
    }
    const auto reason = std::make_shared<std::string>();
    Engine::Jobs::Run([=] { *reason = InstallNow(zipPath, patchedBundles, patchFiles); },
                      [=] {
                          // Another install may start from the callback.
                          isInstalling = false;
                          if (callback) {
                              callback(*reason);
                          }
                      });
}

} // namespace ZqFrame
