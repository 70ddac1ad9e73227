/*
 * Finds open bundles by name or by scene, and opens the built-in bundle whenever it is asked for
 * and not yet open. The searches read the list in `AssetStore`, and `Load` reaches the built-in
 * assets through the same lookup by name.
 */
#include "bundle/resources.h"

#include "bundle/asset_store.h"
#include "host/application.h"
#include "runtime/main_thread.h"

namespace Engine {
namespace {

template <class Predicate>
Ref<Bundle> FindLatest(Predicate matches) {
    // Searched from the back, so of several matches the one nearest the end of the list wins.
    const std::vector<Ref<Bundle>>& bundles = AssetStore::Get().openBundles;
    const auto found = std::find_if(bundles.rbegin(), bundles.rend(), matches);
    return found == bundles.rend() ? nullptr : *found;
}

Ref<Bundle> OpenBuiltIn() {
    const std::filesystem::path file = std::filesystem::path(Application::DataPath()) / Resources::FileName;
    std::error_code ignored;
    // With the error code, a failed check counts as a missing file instead of throwing.
    return std::filesystem::exists(file, ignored) ? Bundle::LoadFromFile(file) : nullptr;
}

} // namespace

Ref<EngineObject> Resources::Load(std::string_view path, const Type& type) {
    const Ref<Bundle> builtIn = FindOpenBundle(BundleName);
    return builtIn ? builtIn->LoadAsset(path, type) : nullptr;
}

Ref<AsyncOperation> Resources::UnloadUnusedAssets() {
    const Ref<AsyncOperation> operation = New<AsyncOperation>();
    // Posted, so the caller holds the operation before it completes; the captured reference keeps
    // it alive until then.
    MainThread::Post([operation] {
        AssetStore::Get().UnloadUnused();
        operation->Complete();
    });
    return operation;
}

int Resources::LoadedAssetCount() {
    return AssetStore::Get().AssetCount();
}

Ref<Bundle> Resources::FindOpenBundle(std::string_view name) {
    const Ref<Bundle> open = FindLatest([&](const Ref<Bundle>& bundle) { return bundle->Name() == name; });
    return open || name != BundleName ? open : OpenBuiltIn();
}

std::vector<Ref<Bundle>> Resources::GetOpenBundles() {
    return AssetStore::Get().openBundles;
}

Ref<Bundle> Resources::FindBundleWithScene(std::string_view sceneName) {
    const Ref<Bundle> builtIn = FindOpenBundle(BundleName);
    const auto hasScene = [&](const Ref<Bundle>& bundle) {
        return bundle && bundle->ContainsScene(sceneName);
    };
    // Leaves out the built-in bundle, so a scene of the same name in another bundle comes first.
    const Ref<Bundle> packed =
        FindLatest([&](const Ref<Bundle>& bundle) { return bundle != builtIn && hasScene(bundle); });
    return packed || !hasScene(builtIn) ? packed : builtIn;
}

} // namespace Engine
