/*
 * Start-up requests the bundle, then the blur shader, then the mask, and waits for the blur shader
 * alone. Registration comes after that wait, so finding the service means the blur shader is
 * loaded. The two load-end handlers keep what they are given in fields of this object.
 */
#include "assets/shaders/shader_manager.h"

#include "assets/requests/asset_load_request.h"
#include "assets/resources/resource_util.h"
#include "assets/service/i_asset_service.h"
#include "core/log/diagnostic.h"
#include "core/services/services.h"
#include "scene/scene_object.h"

#include <memory>

namespace ZqFrame {

using Engine::Ref;

Engine::Steps ShaderManager::BindService() {
    const Ref<IAssetService> service = Services::GetService<IAssetService>();
    if (!service) {
        Diagnostic::Error("ShaderManager: there is no asset service", true);
        co_return;
    }
    const std::string bundle(ShaderBundle);
    service->LoadAssetBundle(bundle, {});
    // The request may outlive this routine, so its callback shares the flag rather than pointing into it.
    const auto isOver = std::make_shared<bool>(false);
    // The flag tells that the callback has run, not that the load worked.
    const Ref<LoadedAsset> blur = service->LoadAsset(
        bundle, std::string(BlurShader), Engine::TypeOf<Engine::Shader>(),
        [isOver](Ref<Engine::EngineObject>, std::string) { *isOver = true; }, false);
    if (blur) {
        // Held for the life of the process.
        ExtendRefCount::Retain(*blur);
    }
    // The mask goes on this object's own release list, and start-up does not wait for it.
    ResourceUtil::LoadAssetToReleaseList(bundle, std::string(MaskShader), Engine::TypeOf<Engine::Shader>(),
                                         {}, Ref<IReleaseList>(this));
    // Either signal ends the wait: the flag lets a load that reports back without a shader finish
    // instead of holding start-up forever.
    while (blur && !blur->IsLoaded() && !*isOver) {
        co_yield Engine::NextFrame;
    }
    // Only the handle proves success, so it is tested again after the loop.
    if (!blur || !blur->IsLoaded()) {
        Diagnostic::Error("ShaderManager: the shader " + std::string(BlurShader) + " cannot be loaded from " +
                              bundle,
                          true);
        co_return;
    }
    Services::AddService<ShaderManager>(Ref<ShaderManager>(this));
    co_yield ServiceBehaviour::BindService();
}

void ShaderManager::OnShaderGameObjectLoadEnd(const Ref<Engine::EngineObject>& go,
                                              const std::string& /*shaderBundle*/) {
    const auto root = go.As<Engine::SceneObject>();
    if (!root) {
        return;
    }
    // The list is taken from a copy that survives scene changes, not from the loaded template.
    const Ref<Engine::SceneObject> made = Engine::Clone(*root);
    Engine::EngineObject::DontDestroyOnLoad(made);
    _ShaderLst = made->GetComponent<ShaderList>();
}

void ShaderManager::OnShaderVariantCollectionLoadEnd(const Ref<Engine::EngineObject>& collection,
                                                     const std::string& /*shaderBundle*/) {
    _shaderVariantColl = collection;
}

} // namespace ZqFrame
