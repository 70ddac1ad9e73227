#pragma once

#include "math/animation_curve.h"
#include "math/color.h"
#include "math/vector.h"
#include "render/material.h"
#include "render/renderer.h"
#include "render/shader.h"
#include "render/texture.h"
#include "scene/behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

/// Drives the effect material of one renderer: the shader by blend mode, the render queue by layer, colour,
/// brightness and texture transforms, a sprite sheet played by moving a window over the texture, and a
/// scrolling flow texture. A change of a mask offset rebuilds the material from a saved one named after a
/// digest of the settings. It owns the material copy that it drives.
class ZQ_CLASS EffectMaterialScript : public Engine::Behaviour {
public:
    enum class BlendMode : std::int32_t { AlphaBlend, Additive, AlphaBlendZTestOff, AdditiveZTestOff };
    enum class LayerMode : std::int32_t { Front, Middle, Back, FrontOffset, MiddleOffset, BackOffset };
    enum class SeqType : std::int32_t { TimeSequence, TimeRandom, FixedFrame };

    /// The shortest tile interval.
    static constexpr float EPSILON = 0.00001f;
    /// The length of the buffer that the saved-material key digests.
    static constexpr std::size_t KeyBufferSize = 1131;

    Engine::Ref<Engine::Shader> AlphaBlendShader;
    Engine::Ref<Engine::Shader> AdditiveShader;
    Engine::Ref<Engine::Shader> AlphaBlendShaderZTestOff;
    Engine::Ref<Engine::Shader> AdditiveShaderZTestOff;
    ZQ_TRANSIENT Engine::Ref<Engine::Material> material;
    BlendMode blend = BlendMode::AlphaBlend;
    LayerMode layer = LayerMode::Middle;
    SeqType seqType = SeqType::TimeSequence;
    bool savematfile = true;
    Engine::Color color = {1, 1, 1, 1};
    float brightness = 1;
    Engine::Ref<Engine::Texture> mainTex;
    float uoffset = 0;
    float voffset = 0;
    float uscale = 1;
    float vscale = 1;
    float uvrotate = 0;
    Engine::Ref<Engine::Texture> maskTex;
    float maskuscale = 1;
    float maskvscale = 1;
    float maskuvrotate = 0;
    Engine::Ref<Engine::Texture> flowTex;
    float flowuspeed = 0;
    float flowvspeed = 0;
    float flowDelayTime = 0;
    float flowStopTime = 999;
    float flowOffset = -0.5f;
    float flowRotate = 0;
    float flowStrengthValue = 0.1f;
    Engine::AnimationCurve flowStrengthCurve;
    float flowElapsedTime = 0;
    float flowStartTimeAbs = 0;
    float flowStopTimeAbs = 0;
    float flowElapsedRate = 0;
    float flowuoffset = 0;
    float flowvoffset = 0;
    float flowStrength = 0;
    Engine::Vector4 flowParam;
    int tileCol = 1;
    int tileRow = 1;
    /// The tile interval in seconds, or the fixed tile.
    float seqValue = 0;
    /// Seconds the effect stays invisible before the tiles start.
    float delay = 0;
    /// A time sequence stops on its last tile.
    bool once = false;
    bool forceSeparateAlpha = false;
    bool bDelayStart = false;
    float begintime = 0;
    bool bUvAnimEnd = false;
    float startTime = 0;
    int tile = 0;
    /// Set only while an effect editing tool previews the object.
    bool m_isInEffectTool = false;
    bool m_bUVInitialized = false;
    bool m_bUseUVTile = true;
    bool m_bUseUVFlow = true;
    float pauseTime = 0;
    bool isPaused = false;

    /// Setting an offset rebuilds the material.
    ZQ_PROPERTY ZQ_NAME("maskuoffset") float MaskUOffset() const { return _maskuoffset; }
    ZQ_PROPERTY ZQ_NAME("maskuoffset") void SetMaskUOffset(float offset);
    ZQ_PROPERTY ZQ_NAME("maskvoffset") float MaskVOffset() const { return _maskvoffset; }
    ZQ_PROPERTY ZQ_NAME("maskvoffset") void SetMaskVOffset(float offset);
    /// 0 without a material.
    ZQ_PROPERTY ZQ_NAME("renderQueue") int RenderQueue() const { return material ? material->RenderQueue() : 0; }
    ZQ_PROPERTY ZQ_NAME("renderQueue") void SetRenderQueue(int queue);

    /// The name of the saved material of these settings: 32 upper-case hexadecimal digits.
    std::string EncodePropertyLess() const;
    /// What the key digests.
    ZQ_NATIVE std::vector<std::uint8_t> PackProperties() const;
    void CreateMaterial();
    void RefreshChange();
    void ResetEffectMaterialScript();
    /// The tile interval and the delay resume where they were.
    void Pause(bool pause);
    void ForceUpdate() { Tick(); }
    void EditorUpdate();
    void RuntimeUpdate();
    void UpdateUVTile();
    void UpdateFlow();
    void RefreshTexture();
    void RefreshTexture(const Engine::Ref<Engine::Material>& target);
    void RefreshParameter();
    void RefreshParameter(const Engine::Ref<Engine::Material>& target, bool isRunning);
    bool UseTileAnim() const { return tileCol != 1 || tileRow != 1; }
    bool UseFlowAnim() const;
    static void DestroyObject(const Engine::Ref<Engine::EngineObject>& object);

    /// Kept for the editing tools; they do nothing in the game.
    void EditorDisable() {}
    void UpdateAlpha() {}
    void OnValidate() {}
    static bool BuildMaterial(const Engine::Ref<Engine::SceneObject>& /*object*/) { return false; }
    static void CheckOneObjMaterial(const Engine::Ref<Engine::SceneObject>& /*object*/) {}
    static void BuildAllMaterials() {}
    static void CheckAllMaterials() {}
    static void CreateNewTemplate() {}
    static void CreateMaterialSelected() {}
    static void CheckAllCollect() {}
    static void RepairEffectMaterial() {}

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Tick() override;
    void OnTeardown() override;

private:
    Engine::Ref<Engine::Shader> ChosenShader() const;
    /// The wait before the tiles start; false while it lasts.
    bool UpdateDelay();
    void SetAlpha(float alpha);

    ZQ_FIELD float _maskuoffset = 0;
    ZQ_FIELD float _maskvoffset = 0;
};
