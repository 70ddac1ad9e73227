#pragma once

#include "assets/handles/loaded_asset.h"
#include "core/services/service.h"
#include "core/services/service_behaviour.h"
#include "render/shader.h"

namespace ZqFrame {

/// A list of shaders that a template carries, to keep them loaded.
class ZQ_CLASS ShaderList final : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Shader>> ShaderLst;
};

/// Makes the shared shaders resident before the game starts: the pop-ups' blur and the additive mask,
/// from "shaders.vexpak". It registers once the blur shader is loaded; a blur shader that cannot be loaded
/// is logged and start-up goes on without the service.
class ZQ_CLASS ShaderManager final : public ServiceBehaviour, public IService {
public:
    static constexpr std::string_view ShaderBundle = "shaders.vexpak";
    static constexpr std::string_view BlurShader = "ZqMobileBlur";
    static constexpr std::string_view MaskShader = "Additive Mask";

    Engine::Steps BindService() override;

    void OnShaderGameObjectLoadEnd(const Engine::Ref<Engine::EngineObject>& go,
                                   const std::string& shaderBundle);
    /// Keeps the collection; shaders here compile when first drawn, so there is nothing to warm up.
    void OnShaderVariantCollectionLoadEnd(const Engine::Ref<Engine::EngineObject>& collection,
                                          const std::string& shaderBundle);

    ZQ_PROPERTY const Engine::Ref<ShaderList>& ShaderLst() const { return _ShaderLst; }

private:
    Engine::Ref<ShaderList> _ShaderLst;
    Engine::Ref<Engine::EngineObject> _shaderVariantColl;
};

} // namespace ZqFrame
