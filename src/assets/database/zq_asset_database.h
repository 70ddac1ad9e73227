#pragma once

#include "assets/database/additional_bundles.h"
#include "assets/database/bundle_location.h"

#include <optional>

namespace ZqFrame {

/// The bundle databases: the packaged manifest, the accepted hot-update manifest, and the bundles of
/// attached additional and cloud folders. They decide which copy of a bundle is read and which CRC the read
/// must match. Main thread only.
class ZQ_CLASS ZqAssetDatabase final : public Engine::Object {
public:
    using AdditionMap = AdditionalBundles::DescMap;

    static constexpr int MAX_CACHE_FILE_COUNT = 100;

    ZQ_PROPERTY static ZqAssetDatabase& Instance();

    ZQ_PROPERTY int ResourceVersion() const { return _resourceVersion; }
    ZQ_PROPERTY void SetResourceVersion(int version) { _resourceVersion = version; }

    /// Reads the packaged manifest.
    void Load(const std::string& fileStr);
    /// Accepts the downloaded manifest only for a higher version of the same base version; otherwise it and
    /// the downloaded bundles are deleted.
    void LoadExternal();
    /// Reads the bundles into `dict`, then adds the platform entry, whose CRC is 1 for the downloaded
    /// database.
    void CreateDict(std::string_view text, BundleDescMap& dict, bool external);
    static int ToBaseVersion(int resVer);

    Engine::Ref<ZqAssetbundleDesc> GetAssetbundleDesc(const std::string& assetbundle,
                                                      BundleLocation location);
    Engine::Ref<ZqAssetbundleDesc> GetAssetbundleDescAuto(const std::string& assetbundle);
    std::uint32_t GetAssetBundleCRC(const std::string& assetbundle, BundleLocation location);
    std::string GetAssetBundleHash(const std::string& assetbundle, BundleLocation location);
    /// Searched in the packaged entry, exactly and then ignoring case.
    std::optional<ZqAssetDesc> GetAssetDesc(const std::string& assetbundle, const std::string& assetName,
                                            BundleLocation location);
    Engine::Ref<ZqAssetbundleAdditionDesc> GetAdditionAssetbundleDesc(const std::string& assetbundle) const;
    /// Attaches the bundle's cloud folder on the first ask.
    Engine::Ref<ZqAssetbundleAdditionDesc> GetCloudAssetbundleDesc(const std::string& assetbundle);

    void AttachAdditionalBundles(const Engine::Ref<AdditionalBundles>& additionalBundles);
    void AttachCloudBundles(const Engine::Ref<AdditionalBundles>& additionalBundles);
    void DetachAdditionalBundles(const Engine::Ref<AdditionalBundles>& additionalBundles);
    void DetachCloudBundles(const Engine::Ref<AdditionalBundles>& additionalBundles);
    void UpdateAdditionalBundles(const Engine::Ref<AdditionalBundles>& additionalBundles);
    void UpdateCloudBundles(const Engine::Ref<AdditionalBundles>& additionalBundles);

    /// Counts one more cloud bundle; at 100 the folders used longest ago go, down to 80. The cloud root
    /// itself is never deleted.
    void ClearLocalStorageCloudDescCache();
    void ClearMemoryCloudDescCache();
    static std::string GetCloudAssetBundleRootPath();

    ZQ_NATIVE const BundleDescMap& InternalBundles() const { return _assetDatabaseDict; }
    ZQ_NATIVE const BundleDescMap& ExternalBundles() const { return _assetDatabaseDictExternal; }
    /// Forgets everything, as at the start of the process.
    ZQ_NATIVE void Reset();

private:
    enum class Change { Attach, Update, Detach };

    /// What a map's changes log when a name is there already, or is not there.
    struct ChangeTexts {
        std::string_view present;
        std::string_view absent;
    };
    static constexpr ChangeTexts AdditionalTexts{"AttachAdditionalBundles 重复的Additional资源：",
                                                 "DetachAdditionalBundles Detach Additional失败："};
    static constexpr ChangeTexts CloudTexts{"AttachCloudBundles 重复的cloud资源：",
                                            "DetachAdditionalBundles Detach Cloud失败："};

    void ChangeFolder(AdditionMap& map, const AdditionalBundles& folder, Change change,
                      const ChangeTexts& texts);
    std::vector<std::filesystem::path> CloudManifestsByAccess() const;

    int _resourceVersion = 0;
    BundleDescMap _assetDatabaseDict;
    BundleDescMap _assetDatabaseDictExternal;
    AdditionMap _assetDatabaseDictAdditional;
    AdditionMap _assetDatabaseDictCloud;
    int cacheFileCount = -1;
};

} // namespace ZqFrame
