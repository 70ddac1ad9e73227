/*
 * Keeps the bundle entries of one folder, fed from two sources: defaults configured by name, and
 * the folder's own manifest. A default supplies a base URL and a replacement path; the manifest
 * then fills in the description on that same entry, or adds an entry for a new name. Defaults
 * therefore go in before Load, because configuring a name the manifest has already added throws.
 */
#include "assets/database/additional_bundles.h"

#include "core/config/game_environment.h"
#include "core/log/diagnostic.h"
#include "host/files.h"
#include "runtime/console.h"
#include "runtime/text.h"

#include <filesystem>

namespace ZqFrame {

// The copy is an entry of its own, but both refer to the same description: replacing bundleDesc in
// one leaves the other alone, while editing the description shows in both.
Engine::Ref<ZqAssetbundleAdditionDesc> ZqAssetbundleAdditionDesc::Clone() const {
    const auto copy = Engine::New<ZqAssetbundleAdditionDesc>();
    copy->bundleDesc = bundleDesc;
    copy->bundleBaseUrl = bundleBaseUrl;
    copy->defaultBundlePath = defaultBundlePath;
    return copy;
}

AdditionalBundles::AdditionalBundles(std::string rootFolder, std::string name) {
    InitAdditionalBundles(std::move(rootFolder), std::move(name));
}

// The name may contain subfolders, so "ui/a" passes while "../a" throws before a path is built.
// Only the name is checked, not the root folder.
void AdditionalBundles::InitAdditionalBundles(std::string rootFolder, std::string name) {
    if (!ManifestReader::IsSafeName(name)) {
        throw Engine::ArgumentError("The folder name " + name + " leaves its root folder.");
    }
    _name = std::move(name);
    _pathOfFolder = CombinePath(rootFolder, _name);
    _pathOfDatabase = CombinePath(_pathOfFolder, ZqPlugins::GameEnvironment::Instance()->assetConfigFile);
}

std::string AdditionalBundles::GetBaseUrl() const {
    return Engine::Replace(_pathOfFolder + "/", "\\", "/");
}

// Exactly one separator ends up at the joint: "data\" and "/ui" give "data/ui". Separators
// elsewhere stay as they are, and an empty folder yields a path that starts with "/".
std::string AdditionalBundles::CombinePath(const std::string& folder, const std::string& sub) {
    std::string path = folder;
    if (path.ends_with('\\')) {
        path.back() = '/';
    } else if (!path.ends_with('/')) {
        path += '/';
    }
    std::string_view rest = sub;
    if (rest.starts_with('/') || rest.starts_with('\\')) {
        rest.remove_prefix(1);
    }
    return path + std::string(rest);
}

void AdditionalBundles::ConfigDefaultBundles(const std::vector<std::string>& bundleNames,
                                             const std::string& defaultBundle) {
    for (const std::string& name : bundleNames) {
        ConfigDefaultBundle(name, defaultBundle);
    }
}

void AdditionalBundles::ConfigDefaultBundle(const std::string& bundleName, const std::string& defaultBundle) {
    if (_dictOfDesc.contains(bundleName)) {
        throw Engine::ArgumentError("An item with the same key has already been added. Key: " + bundleName);
    }
    const auto desc = Engine::New<ZqAssetbundleAdditionDesc>();
    desc->bundleBaseUrl = GetBaseUrl();
    desc->defaultBundlePath = defaultBundle;
    _dictOfDesc[bundleName] = desc;
}

void AdditionalBundles::Log(const std::string& msg) {
    Diagnostic::Log("AdditionalBundles>>" + msg, true);
}

void AdditionalBundles::Load() {
    Log("准备加载 path:" + _pathOfDatabase);
    if (!std::filesystem::is_regular_file(_pathOfDatabase)) {
        Log("未加载 path:" + _pathOfDatabase);
        return;
    }
    BundleDescMap read;
    ResourceVersion = LoadManifest(_pathOfDatabase, read);
    Log("完成加载 :" + std::to_string(read.size()));
    AddLoadedAdditionBundleDesc(read);
}

// Catches what escapes the reader, such as a failed file read, and answers version 0 with an empty
// map. A bad bundle line does not get here; the reader handles it and keeps the earlier bundles.
int AdditionalBundles::LoadManifest(const std::string& path, BundleDescMap& dict) {
    try {
        return ManifestReader::Read(Engine::AsText(Engine::Files::Read(path)), dict);
    } catch (const std::exception& error) {
        Diagnostic::Error(error.what(), true);
        dict.clear();
        return 0;
    }
}

void AdditionalBundles::AddLoadedAdditionBundleDesc(const BundleDescMap& descDict) {
    const std::string baseUrl = GetBaseUrl();
    for (const auto& [name, desc] : descDict) {
        // An unknown name gets a null reference here, which the next check turns into a new entry.
        // A configured entry is kept, and with it its defaultBundlePath.
        Engine::Ref<ZqAssetbundleAdditionDesc>& entry = _dictOfDesc[name];
        if (!entry) {
            entry = Engine::New<ZqAssetbundleAdditionDesc>();
            entry->bundleBaseUrl = baseUrl;
        }
        if (entry->bundleBaseUrl != baseUrl) {
            Engine::Console::LogError("base path not equals!");
        }
        if (!desc) {
            Engine::Console::LogError("bundleDesc can not be null!");
        }
        entry->bundleDesc = desc;
    }
}

// A name that was only configured with a default has an entry but no description, so it counts as
// not existing.
bool AdditionalBundles::IsBundleRealExist(const std::string& assetbundle) const {
    const auto found = _dictOfDesc.find(assetbundle);
    return found != _dictOfDesc.end() && found->second->bundleDesc;
}

Engine::Ref<ZqAssetbundleAdditionDesc>
AdditionalBundles::GetAdditionAssetbundleDesc(const std::string& assetbundle) const {
    const auto found = _dictOfDesc.find(assetbundle);
    return found == _dictOfDesc.end() ? nullptr : found->second;
}

void AdditionalBundles::Print() const {
    Diagnostic::Log("------------AdditionalBundles-------------", true);
    for (const auto& [name, desc] : _dictOfDesc) {
        Diagnostic::Log(name, true);
    }
    Diagnostic::Log("---------------------------------------------", true);
}

} // namespace ZqFrame
