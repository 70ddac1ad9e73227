#pragma once

#include "assets/database/manifest_reader.h"

namespace ZqFrame {

/// One folder of extra bundles with a manifest of its own: an additional folder that scripts attach, or the
/// folder of one cloud bundle.
class ZQ_CLASS AdditionalBundles final : public Engine::Object {
public:
    using DescMap = Engine::OrderedMap<std::string, Engine::Ref<ZqAssetbundleAdditionDesc>>;

    AdditionalBundles(std::string rootFolder, std::string name);

    int ResourceVersion = 0;

    ZQ_PROPERTY const DescMap& dictOfDesc() const { return _dictOfDesc; }

    std::string GetAdditionalFolder() const { return _pathOfFolder; }
    /// The folder with forward slashes and a trailing "/".
    std::string GetBaseUrl() const;
    static std::string CombinePath(const std::string& folder, const std::string& sub);

    void ConfigDefaultBundles(const std::vector<std::string>& bundleNames, const std::string& defaultBundle);
    /// Throws `ArgumentError` for a name that is there already.
    void ConfigDefaultBundle(const std::string& bundleName, const std::string& defaultBundle);

    static void Log(const std::string& msg);

    /// Reads the folder's manifest; without one nothing changes.
    void Load();
    static int LoadManifest(const std::string& path, BundleDescMap& dict);
    void AddLoadedAdditionBundleDesc(const BundleDescMap& descDict);
    void ClearLoadedAdditionBundleDesc() { _dictOfDesc.clear(); }
    bool IsBundleRealExist(const std::string& assetbundle) const;
    Engine::Ref<ZqAssetbundleAdditionDesc> GetAdditionAssetbundleDesc(const std::string& assetbundle) const;
    void Print() const;

private:
    void InitAdditionalBundles(std::string rootFolder, std::string name);

    std::string _pathOfFolder;
    std::string _pathOfDatabase;
    std::string _name;
    DescMap _dictOfDesc;
};

} // namespace ZqFrame
