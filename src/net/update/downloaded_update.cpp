#include "net/update/downloaded_update.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/database/manifest_reader.h"
#include "core/config/game_environment.h"
#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "host/application.h"
#include "host/files.h"
#include "net/update/update_signature.h"
#include "net/version/version_info.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/text.h"

#include <filesystem>

namespace ZqPlugins {
namespace {

namespace fs = std::filesystem;
using ZqFrame::Diagnostic;
using ZqFrame::UpdateSignature;

/// Beside the update in the asset root: the version of the last one that was forgotten.
constexpr const char* DroppedFile = "UpdateDropped.txt";

/// The asset system's repair forgets an update this way; it lies below the hot update and cannot name it.
[[maybe_unused]] const bool repairForgetsTheUpdate =
    (ZqFrame::AssetBundleManager::forgetDownloadedUpdate = &ZqPlugins::DownloadedUpdate::Forget, true);

std::string ReadText(const fs::path& path) {
    return std::string(Engine::AsText(Engine::Files::Read(path)));
}

/// The bundles of the package's own manifest; empty when it cannot be read.
ZqFrame::BundleDescMap PackagedBundles() {
    ZqFrame::BundleDescMap bundles;
    const std::string address = Engine::Application::StreamingAssetsPath() + "/" +
                                ZqFrame::ZqFrameConfig::Instance()->AssetBundlesFolder() + "/" +
                                GameEnvironment::PlatformFolder() + "/" + DownloadedUpdate::ManifestFile;
    try {
        ZqFrame::ManifestReader::Read(ReadText(Engine::Files::Resolve(address)), bundles);
    } catch (const std::exception& error) {
        Diagnostic::Error(std::string("DownloadedUpdate: the package's manifest: ") + error.what(), true);
    }
    return bundles;
}

bool IsPackagedCopy(const ZqFrame::BundleDescMap& packaged, const std::string& name, std::uint32_t crc) {
    const auto found = packaged.find(name);
    return found != packaged.end() && found->second->CRC == crc;
}

/// Whether the signed list covers the file below `root` with its present bytes.
std::optional<std::string> Uncovered(const UpdateSignature::Digests& digests, const fs::path& root,
                                     const std::string& relative) {
    const auto found = digests.find(relative);
    if (found == digests.end()) {
        return relative + " is not covered by the update's signature";
    }
    if (UpdateSignature::Sha256(Engine::Files::Read(root / relative)) != found->second) {
        return relative + " is not the file that the update's signature covers";
    }
    return std::nullopt;
}

std::optional<std::string> CheckBundles(const fs::path& root, const ZqFrame::BundleDescMap& bundles,
                                        const std::optional<UpdateSignature::Digests>& digests) {
    const ZqFrame::BundleDescMap packaged = PackagedBundles();
    for (const auto& [name, desc] : bundles) {
        if (IsPackagedCopy(packaged, name, desc->CRC)) {
            continue;
        }
        const std::string relative = DownloadedUpdate::BundlePath(name);
        if (!fs::is_regular_file(root / relative)) {
            return "the bundle " + name + " that the manifest lists is missing (" +
                   (root / relative).string() + ")";
        }
        const std::uint32_t crc = Engine::Crc32(Engine::Files::Read(root / relative));
        if (crc != desc->CRC) {
            return Engine::Format("the bundle {0} has the CRC {1}, not the {2} that the manifest names",
                                  (root / relative).string(), crc, desc->CRC);
        }
        if (digests) {
            if (auto fault = Uncovered(*digests, root, relative)) {
                return fault;
            }
        }
    }
    const std::string platform = DownloadedUpdate::BundlePath(GameEnvironment::PlatformFolder());
    if (digests && fs::is_regular_file(root / platform)) {
        return Uncovered(*digests, root, platform);
    }
    return std::nullopt;
}

} // namespace

std::string DownloadedUpdate::BundlePath(const std::string& name) {
    return ZqFrame::ZqFrameConfig::Instance()->AssetBundlesFolder() + "/" +
           GameEnvironment::PlatformFolder() + "/" + name;
}

std::optional<std::string> DownloadedUpdate::FindFault(const std::string& folder) {
    const fs::path root(folder);
    const bool hasManifest = fs::exists(root / ManifestFile);
    const bool hasVersion = fs::exists(root / VersionFile);
    if (!hasManifest && !hasVersion) {
        return std::nullopt;
    }
    if (!hasManifest) {
        return std::string(VersionFile) + " has no downloaded " + ManifestFile + " beside it";
    }
    if (!hasVersion) {
        return std::string("the downloaded ") + ManifestFile + " has no " + VersionFile + " beside it";
    }
    try {
        std::optional<UpdateSignature::Digests> digests;
        if (UpdateSignature::IsRequired()) {
            const fs::path list = root / std::string(UpdateSignature::ListFileName);
            if (!fs::exists(list)) {
                return "the update is not signed, and the package wants signed updates";
            }
            digests = UpdateSignature::ReadList(ReadText(list));
            if (!digests) {
                return list.string() + " is not signed with the package's update key";
            }
            for (const char* file : {ManifestFile, VersionFile}) {
                if (auto fault = Uncovered(*digests, root, file)) {
                    return fault;
                }
            }
        }
        ZqFrame::BundleDescMap bundles;
        const int version = ZqFrame::ManifestReader::Read(ReadText(root / ManifestFile), bundles);
        const auto pairs = VersionInfo::ParsePairs(ReadText(root / VersionFile));
        const auto name = pairs.find("ResourceVersionName");
        const int named = VersionInfo::ParseVersion(name == pairs.end() ? "" : name->second);
        if (named != version) {
            return Engine::Format("the downloaded {0} is version {1}, but {2} names {3}", ManifestFile,
                                  version, VersionFile, named);
        }
        return CheckBundles(root, bundles, digests);
    } catch (const std::exception& error) {
        return error.what();
    }
}

Engine::Steps DownloadedUpdate::Check() {
    const std::optional<std::string> fault = FindFault(GameEnvironment::AssetRootPath());
    if (!fault) {
        co_return;
    }
    const std::string line =
        "The downloaded update is not used: " + *fault + ". The package's resources play.";
    Diagnostic::Error(line, true);
    Engine::Console::LogError(line);
    Forget();
    co_yield VersionInfo::Initialize();
}

void DownloadedUpdate::Forget() {
    const fs::path root(GameEnvironment::AssetRootPath());
    std::error_code ignored;
    try {
        ZqFrame::BundleDescMap bundles;
        const int version = ZqFrame::ManifestReader::Read(ReadText(root / ManifestFile), bundles);
        Engine::Files::WriteAtomically(root / DroppedFile, Engine::ToBytes(std::to_string(version)));
    } catch (const std::exception& error) {
        Diagnostic::Warn(std::string("DownloadedUpdate: the forgotten update's version is not known: ") +
                             error.what(),
                         true);
    }
    for (const std::string& file :
         {std::string(ManifestFile), std::string(UpdateSignature::ListFileName), std::string(VersionFile)}) {
        fs::remove(root / file, ignored);
    }
}

int DownloadedUpdate::DroppedVersion() {
    const fs::path file = fs::path(GameEnvironment::AssetRootPath()) / DroppedFile;
    std::error_code missing;
    if (!fs::exists(file, missing)) {
        return 0;
    }
    try {
        return std::stoi(ReadText(file));
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace ZqPlugins
