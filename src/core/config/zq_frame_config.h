#pragma once

#include "core/config/download_cache_info.h"
#include "core/config/priority.h"
#include "math/color.h"
#include "runtime/object.h"

#include <mutex>
#include <string>

namespace ZqFrame {

/// What differs between the framework and the game that runs on it. The game's subclass replaces it by
/// binding at a higher priority; `Instance` is made from the strongest binding at the first use.
class ZQ_CLASS ZqFrameConfig : public Engine::Object {
public:
    ZQ_PROPERTY static Engine::Ref<ZqFrameConfig> Instance();
    ZQ_PROPERTY static void SetInstance(Engine::Ref<ZqFrameConfig> config);

    /// The framework's own binding.
    ZQ_NATIVE static Engine::Ref<ZqFrameConfig> bindConfig(PriorityBase);

    /// The settings value under `pathKey`; when there is none, `defaut` is stored and answered.
    static std::string GetPath(const std::string& defaut, const std::string& pathKey);

    /// The cache of a remote image view that is given none: the temporary image cache.
    virtual Engine::Ref<DownloadCacheInfo> GetDefautCacheInfo() const {
        return DownloadCacheInfo::Temp_Cache();
    }
    virtual int BaseVersionSpliter() const { return 100000; }
    virtual int ScreenDesignHeight() const { return 1280; }
    virtual std::string AppName() const { return "ZqFrame_App"; }
    /// The persistent data folder + "/" + the application name (+ "_" + the build's name outside Release)
    /// + "/", made on first use. When it cannot be made, the temporary cache folder + "/" serves the run.
    virtual std::string AppStoragePath();
    virtual std::string AssetBundlesFolder() const { return "AssetBundles"; }
    virtual std::string CloudAssetBundleFolder() const { return "CloudBundles"; }
    /// Ends with "/".
    virtual std::string LogFilePath();
    virtual bool ForceLoadfromAssetBundlesInEditor() const { return false; }
    virtual std::string EditorAssetBundleFileRelativePath() const;
    virtual int ShaderLOD_High() const { return 800; }
    virtual int ShaderLOD_Middle() const { return 500; }
    virtual int ShaderLOD_Low() const { return 200; }
    virtual bool PopAlphaBgAct() const { return false; }
    virtual Engine::Color AlphaBgColor() const { return {0, 0, 0, 1}; }
    virtual bool IsNewAlphaBGMethod() const { return false; }

private:
    std::mutex _storageLock;
    std::string _AppStoragePath;
};

} // namespace ZqFrame
