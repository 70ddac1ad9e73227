#pragma once

#include "bundle/bundle.h"

#include <vector>

namespace Engine {

/// Holds the open bundles and every loaded asset. Only this folder uses it.
class AssetStore {
public:
    AssetStore();

    static AssetStore& Get();

    /// In the order of their opening.
    std::vector<Ref<Bundle>> openBundles;

    /// The assets of one file stay and go together.
    void Keep(std::vector<Ref<EngineObject>> assets);

    /// Destroys the assets that nothing else holds.
    void UnloadUnused();

    int AssetCount() const;

private:
    void Clear();

    std::vector<std::vector<Ref<EngineObject>>> _files;
};

} // namespace Engine
