/*
 * Switches a bundle name and an asset name to their suffixed forms together, or leaves both as
 * they were when no suffix is set or no such bundle exists.
 */
#include "assets/bundles/resource_variante.h"

#include "assets/bundles/asset_bundle_manager.h"

namespace ZqFrame {

bool ResourceVariante::CheckAssetVariante(std::string& assetbundle, std::string& assetName) {
    if (_variantName.empty() || !AssetBundleManager::CheckAssetBundleExist(assetbundle + _variantName)) {
        return false;
    }
    assetbundle += _variantName;
    assetName += _variantName;
    return true;
}

} // namespace ZqFrame
