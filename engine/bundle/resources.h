#pragma once

#include "bundle/bundle.h"

namespace Engine {

/// The assets that are built into the package, and the care of all loaded assets.
class ZQ_CLASS Resources {
public:
    /// The built-in assets are a bundle of this name, in this file of the package.
    static constexpr std::string_view BundleName = "resources";
    static constexpr std::string_view FileName = "resources.zip";

    /// By its path without the extension, such as "Prefabs/StageObject". None when there is no such asset.
    static Ref<EngineObject> Load(std::string_view path, const Type& type = TypeOf<EngineObject>());

    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Load(path, TypeOf<T>()).template As<T>();
    }

    /// At the start of the next frame, destroys the loaded assets that only the engine still holds.
    static Ref<AsyncOperation> UnloadUnusedAssets();

    ZQ_PROPERTY static int LoadedAssetCount();

    /// Of two open bundles with one name, the later.
    static Ref<Bundle> FindOpenBundle(std::string_view name);
    static std::vector<Ref<Bundle>> GetOpenBundles();
    ZQ_NATIVE static Ref<Bundle> FindBundleWithScene(std::string_view sceneName);
};

} // namespace Engine
