/*
 * Answers typed reads of one asset, describes it for logs and lets go of it at the end. Dispose
 * swaps the strong reference for a weak one, through which AssetCache::AddAssetToCache can hand a
 * still living asset to a new handle of the same address. The size that GetInfo measures stays in
 * MemorySize, which the cache adds up for its memory budget.
 */
#include "assets/handles/loaded_asset.h"

#include "assets/database/zq_asset_database.h"
#include "assets/requests/asset_load_request.h"
#include "runtime/text.h"

#include <algorithm>
#include <limits>

namespace ZqFrame {

LoadedAsset::LoadedAsset(std::string bundlePath, std::string name, bool cache)
    : cacheable(cache), AssetName(std::move(name)), BundlePath(std::move(bundlePath)) {}

Engine::Ref<Engine::EngineObject> LoadedAsset::GetAsset(const Engine::Type& type) const {
    return _asset && _asset->GetType().IsA(type) ? _asset : nullptr;
}

void LoadedAsset::CancelCallback(
    const Engine::Delegate<void(Engine::Ref<Engine::EngineObject>, std::string)>& callback) {
    if (callback && LoadRequest) {
        LoadRequest->RemoveObjectCallback(callback);
    }
}

std::optional<ZqAssetDesc> LoadedAsset::AssetDesc() {
    if (!_assetDesc) {
        _assetDesc =
            ZqAssetDatabase::Instance().GetAssetDesc(BundlePath, AssetName, BundleLocation::Internal);
    }
    return _assetDesc;
}

std::string LoadedAsset::GetInfo() {
    std::string tail = AssetName;
    const std::size_t last = AssetName.rfind('/');
    if (last != std::string::npos && last > 0) {
        // Keeps the last folder and the name: "a/b/c.png" gives "b/c.png", while "a/b" and "/a/b"
        // both give "b".
        const std::size_t before = AssetName.rfind('/', last - 1);
        tail = before != std::string::npos && before > 0 ? AssetName.substr(before + 1)
                                                         : AssetName.substr(last + 1);
        if (Engine::ToLower(AssetName).starts_with("http://")) {
            tail = "http..." + tail;
        }
    }
    if (MemorySize == 0 && _asset) {
        const std::size_t most = std::numeric_limits<int>::max();
        MemorySize = static_cast<int>(std::min(_asset->RuntimeMemorySize(), most));
    }
    if (MemorySize <= 0) {
        return RefName() + "@" + tail;
    }
    // Rounds up to whole K: 1025 bytes show as 2K.
    return RefName() + "(" + std::to_string((MemorySize + 1023) / 1024) + "K)@" + tail;
}

std::string LoadedAsset::ToString() const {
    std::string text = ZqObject::ToString();
    if (!AssetName.empty()) {
        text += " AssetName:" + AssetName;
    }
    return text;
}

void LoadedAsset::Dispose() {
    if (LoadRequest) {
        LoadRequest->Dispose();
    }
    // The weak reference is taken before the strong one goes. On a second call the asset is
    // already none, so the saved weak reference stays as it was.
    if (_asset) {
        assetWeakRef = _asset;
        _asset = nullptr;
    }
    isAlive = false;
    ZqObject::Dispose();
}

} // namespace ZqFrame
