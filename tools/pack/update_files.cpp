/*
 * Compares two packages and writes what an update server needs to bring players from the base to
 * the next one. CheckUpdatable first refuses pairs whose difference an update cannot carry.
 * WriteUpdateFiles then walks the next package's bundles: a new one goes whole into the zip, a
 * changed one becomes a patch file beside it. Along the way it gathers digests for the signed list
 * and facts for the plan, update.json, which is written once the files it describes are in place.
 */
#include "update_files.h"

#include "assets/database/manifest_reader.h"
#include "assets/database/zq_asset_database.h"
#include "bundle/resources.h"
#include "bundle/zip_archive.h"
#include "core/utils/files/file_stream.h"
#include "host/files.h"
#include "net/patch/binary_patch_utility.h"
#include "net/update/update_signature.h"
#include "net/version/version_info.h"
#include "runtime/errors.h"
#include "runtime/text.h"

#include <nlohmann/json.hpp>

#include <map>

namespace Pack {
namespace {

using namespace Engine;
namespace fs = std::filesystem;
using ZqFrame::UpdateSignature;

const std::string StreamingFolder = "assets";
const std::string BundleFolder = "AssetBundles/Android/";
const std::string PlatformBundle = "Android";
const std::string ManifestFile = "AssetDatabase.manifest";
const std::string VersionFile = "Resource.ini";
const std::string DownloadedVersionFile = "Resource.ini_";

/// One package as the update tool reads it.
struct PackageView {
    fs::path folder;
    int resourceVersion = 0;
    ZqFrame::BundleDescMap bundles;

    explicit PackageView(fs::path packageFolder) : folder(std::move(packageFolder)) {
        // The asset database in the bundle folder is what makes a folder count as a package.
        // Reading it gives the resource version and fills the bundle map in one go.
        if (!fs::is_regular_file(Manifest())) {
            throw IoError(folder.string() + ": there is no package here (no " + Manifest().string() + ")");
        }
        resourceVersion = ZqFrame::ManifestReader::Read(Text(Manifest()), bundles);
    }

    fs::path Streaming() const { return folder / StreamingFolder; }
    fs::path Bundle(const std::string& name) const { return Streaming() / BundleFolder / name; }
    fs::path Manifest() const { return Bundle(ManifestFile); }

    // Reads and parses the file again at every call. A missing key gives an empty string, not an
    // error.
    std::string Setting(const std::string& file, const std::string& key) const {
        const auto pairs = ZqPlugins::VersionInfo::ParsePairs(Text(Streaming() / file));
        const auto found = pairs.find(key);
        return found == pairs.end() ? std::string() : found->second;
    }

    static std::string Text(const fs::path& path) { return std::string(AsText(Files::Read(path))); }
};

/// Every file of the package that an update cannot carry, by its path in the package.
std::map<std::string, Bytes> FixedFiles(const PackageView& package) {
    std::map<std::string, Bytes> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(package.folder)) {
        const std::string path = entry.path().lexically_relative(package.folder).generic_string();
        // Bundles and Resource.ini are left out because they are expected to differ between two
        // versions, and the update carries them.
        if (entry.is_regular_file() && !path.starts_with(StreamingFolder + "/" + BundleFolder) &&
            path != StreamingFolder + "/" + VersionFile) {
            files[path] = Files::Read(entry.path());
        }
    }
    return files;
}

void CheckUpdatable(const PackageView& base, const PackageView& next) {
    const std::string packageVersion = base.Setting("Version.ini", "PackageVersionName");
    const std::string nextBase = next.Setting(VersionFile, "BaseVersionName");
    // The next package names in its Resource.ini the package version it builds on, and that has to
    // be the version that the base's Version.ini states.
    if (nextBase != packageVersion) {
        throw FormatError(next.folder.string() + ": its resources are for the package version " + nextBase +
                          ", not the base's " + packageVersion);
    }
    // The next version has to be higher and share the base version. An equal version is refused
    // too, even if the content differs.
    if (next.resourceVersion <= base.resourceVersion ||
        ZqFrame::ZqAssetDatabase::ToBaseVersion(next.resourceVersion) !=
            ZqFrame::ZqAssetDatabase::ToBaseVersion(base.resourceVersion)) {
        throw FormatError("the resource version " + std::to_string(next.resourceVersion) +
                          " is no later version of the base's " + std::to_string(base.resourceVersion) +
                          " with the same base version; pack it with a higher --resource-version");
    }
    // Two passes are needed: the first, over the next package, finds files that were added or
    // changed, and the second, over the base, finds those that were removed.
    const auto baseFiles = FixedFiles(base);
    const auto nextFiles = FixedFiles(next);
    for (const auto& [path, content] : nextFiles) {
        const auto found = baseFiles.find(path);
        if (found == baseFiles.end() || found->second != content) {
            throw FormatError(path + " differs between the packages: built-in resources and streaming files "
                                     "ship with a package, not in an update");
        }
    }
    for (const auto& [path, content] : baseFiles) {
        if (!nextFiles.contains(path)) {
            throw FormatError(path + " is only in the base package: an update cannot remove it");
        }
    }
}

nlohmann::json FileFacts(const std::string& file, ByteView content) {
    return {{"file", file}, {"size", content.size()}, {"crc", Crc32(content)}};
}

Bytes PatchOf(const Bytes& old, const Bytes& next, const fs::path& patchPath) {
    // A bundle name can hold slashes: "ui/icons" gives patches/ui/icons.patch, whose folder may
    // not exist yet.
    fs::create_directories(patchPath.parent_path());
    {
        // The stream is closed and released before the file is read back, so the returned bytes,
        // and the size and CRC made from them, are those on disk.
        const auto stream = New<ZqFrame::FileStream>(patchPath.string(), ZqFrame::FileMode::Create,
                                                     ZqFrame::FileAccess::ReadWrite);
        ZqPlugins::BsDiff::BinaryPatchUtility::Create(old, next, stream);
        stream->Close();
    }
    return Files::Read(patchPath);
}

} // namespace

void WriteUpdateFiles(const UpdateOptions& options) {
    const PackageView base(options.basePackage);
    const PackageView next(options.newPackage);
    CheckUpdatable(base, next);
    // An empty path means an unsigned update: no list goes into the zip and no signature beside
    // the plan. The key is read here, before any output is written.
    const std::string key =
        options.signingKey.empty() ? std::string() : PackageView::Text(options.signingKey);

    std::map<std::string, Bytes> zipped;
    UpdateSignature::Digests digests;
    // The digest has to be taken first, as the next line moves the content away.
    const auto add = [&](const std::string& path, Bytes content) {
        digests[path] = UpdateSignature::Sha256(content);
        zipped[path] = std::move(content);
    };
    add(ManifestFile, Files::Read(next.Manifest()));
    // The version file goes out under its download name, with a trailing underscore, both here and
    // next to the zip.
    add(DownloadedVersionFile, Files::Read(next.Streaming() / VersionFile));
    // The bundle manifest of a downloaded database is always read from the download.
    add(BundleFolder + PlatformBundle, Files::Read(next.Bundle(PlatformBundle)));

    nlohmann::json bundles = nlohmann::json::array();
    nlohmann::json patches = nlohmann::json::array();
    for (const auto& [name, desc] : next.bundles) {
        const auto old = base.bundles.find(name);
        // Equal CRCs count as unchanged, so the bundle appears neither in the zip nor in the plan.
        // Bundles that only the base has are not visited at all.
        if (old != base.bundles.end() && old->second->CRC == desc->CRC) {
            continue;
        }
        Bytes content = Files::Read(next.Bundle(name));
        // The digest is of the whole new bundle, also when only a patch is shipped, so the signed
        // list covers the file that patching should produce.
        digests[BundleFolder + name] = UpdateSignature::Sha256(content);
        // These facts describe the complete new bundle; the size of a patch stands in its own
        // entry under "patches". The size must be read before the content moves into the zip.
        nlohmann::json facts = {{"name", name}, {"crc", desc->CRC}, {"size", content.size()}};
        if (old == base.bundles.end()) {
            facts["change"] = "new";
            zipped[BundleFolder + name] = std::move(content);
        } else {
            const std::string file = "patches/" + name + ".patch";
            // Writes the patch into the output folder right away, so patches are on disk before
            // the zip is.
            const Bytes patch = PatchOf(Files::Read(base.Bundle(name)), content, options.output / file);
            facts["change"] = "patched";
            nlohmann::json patchFacts = FileFacts(file, patch);
            // Adds to the patch file's own size and CRC the bundle it belongs to and that bundle's
            // CRC before and after patching.
            patchFacts.update({{"bundle", name}, {"oldCrc", old->second->CRC}, {"newCrc", desc->CRC}});
            patches.push_back(std::move(patchFacts));
        }
        bundles.push_back(std::move(facts));
    }
    // Signing waits until the loop is done, since the digests are complete only then. The list
    // itself has no digest in it.
    if (!key.empty()) {
        zipped[std::string(UpdateSignature::ListFileName)] = ToBytes(UpdateSignature::SignList(digests, key));
    }

    const Bytes zip = ZipArchive::Write(zipped);
    Files::WriteAtomically(options.output / "update.zip", zip);
    Files::WriteAtomically(options.output / DownloadedVersionFile, zipped.at(DownloadedVersionFile));
    const nlohmann::json plan = {
        {"version", next.resourceVersion},
        {"versionName", next.Setting(VersionFile, "ResourceVersionName")},
        {"baseVersion", base.resourceVersion},
        {"packageVersion", base.Setting("Version.ini", "PackageVersionName")},
        {"zip", FileFacts("update.zip", zip)},
        {"patches", patches},
        {"bundles", bundles},
    };
    // The same string is written and signed, final line break included, because a signature over
    // text that differs in a single byte would not match the file.
    const std::string planText = plan.dump(2) + "\n";
    Files::WriteAtomically(options.output / "update.json", ToBytes(planText));
    if (!key.empty()) {
        Files::WriteAtomically(options.output / "update.json.sig",
                               ToBytes(UpdateSignature::Sign(planText, key)));
    }
}

} // namespace Pack
