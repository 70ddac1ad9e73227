/*
 * Connects the device grade, the stored choice and the engine's shader and screen settings. Init
 * runs first: it records the native size, grades the device, then picks the stored choice or the
 * grade's own and hands it to SetResolution and SetGraphicLevel. A resolution change ends in a
 * coroutine that spans frames, so the new size is not yet in effect when the call returns. The
 * level is kept in GraphicsSetting, which QueryActivityByGraphicLevel reads back.
 */
#include "media/graphics_level/graphics_setting_performer.h"

#include "assets/handles/loaded_asset_container.h"
#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "core/system/system_manager.h"
#include "host/application.h"
#include "host/screen.h"
#include "media/graphics_level/device_assessment.h"
#include "media/graphics_level/graphic_level_behaviour.h"
#include "media/graphics_level/graphics_setting.h"
#include "render/camera.h"
#include "render/shader.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "scene/routine.h"

namespace ZqFrame {

namespace {

constexpr float LowestScale = 0.7f;
constexpr float HighestScale = 1.0f;
constexpr float DefaultScale = 0.9f;

} // namespace

GraphicsSettingPerformer::GraphicsSettingPerformer() {
    Instance = this;
}

int GraphicsSettingPerformer::ScreenHeightLimit() const {
    return ZqFrameConfig::Instance()->ScreenDesignHeight();
}

void GraphicsSettingPerformer::Init(const Engine::Ref<IDevicesInfoProvider>& provider) {
    // The native size has to be read before any switch, because SetResolution(true) later restores
    // exactly these numbers.
    _rawScreenHeight = Engine::Screen::Height();
    _rawScreenWidth = Engine::Screen::Width();
    // SetResolution returns early while this is false, so it must be set before the call below.
    _inited = true;
    DeviceAssessment::SetDevicesInfoProvider(provider);
    _devicePower = DeviceAssessment::CheckPerformancePower();
    Diagnostic::Log("CheckPerformancePower  Result:" + Engine::Value(_devicePower).ToString(), true);

    GraphicsSetting::EnsureLoaded();
    int level = GraphicsSetting::Graphics;
    bool raw = GraphicsSetting::RawResolution == 1;
    // -1 means that no choice is stored yet. A device graded 2 then gets level 2 and the reduced
    // resolution, stored as 0, and later starts skip this block once that is saved.
    if (GraphicsSetting::RawResolution == -1) {
        level = static_cast<int>(_devicePower);
        raw = _devicePower == EDevicePower::EDP_High;
        GraphicsSetting::RawResolution = raw ? 1 : 0;
        GraphicsSetting::Graphics = level;
        GraphicsSetting::Save();
    }
    SetResolution(raw);
    SetGraphicLevel(level);
}

void GraphicsSettingPerformer::SetGraphicLevel(int level) {
    SetGraphicLevel(static_cast<EDevicePower>(level));
}

void GraphicsSettingPerformer::SetGraphicLevel(EDevicePower level) {
    // The test looks at the device's own grade, not at the requested level, so a high-grade device
    // skips this even when level 1 is set.
    if (_devicePower != EDevicePower::EDP_High) {
        LoadedAssetContainer::ReduceAssetCache();
    }
    const auto& config = *ZqFrameConfig::Instance();
    switch (level) {
    case EDevicePower::EDP_High:
        Engine::Shader::SetGlobalMaximumLOD(config.ShaderLOD_High());
        break;
    case EDevicePower::EDP_Middle:
        Engine::Shader::SetGlobalMaximumLOD(config.ShaderLOD_Middle());
        break;
    // Also catches numbers outside the three grades, which the int overload casts unchecked; they
    // get the low shader limit but are kept as given.
    default:
        Engine::Shader::SetGlobalMaximumLOD(config.ShaderLOD_Low());
        break;
    }
    GraphicsSetting::EnsureLoaded();
    GraphicsSetting::Graphics = static_cast<int>(level);
}

void GraphicsSettingPerformer::SetResolution(bool raw) {
    if (!Engine::Application::IsMobilePlatform() || !_inited || raw == _bRawResolution) {
        return;
    }
    _bRawResolution = raw;
    if (!raw) {
        setDesignContentScale();
        return;
    }
    Engine::Console::Log(
        Engine::Format("SetResolution Width:{0} Heigh{1}", _rawScreenWidth, _rawScreenHeight));
    StartResolutionChange(_rawScreenWidth, _rawScreenHeight);
}

void GraphicsSettingPerformer::setDesignContentScale() {
    if (!Engine::Application::IsMobilePlatform()) {
        return;
    }
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    if (height <= ScreenHeightLimit()) {
        return;
    }
    GraphicsSetting::EnsureLoaded();
    float& scale = GraphicsSetting::ResolutionScaleLow;
    // Written as a negated range test so that NaN also falls back to the default. The scale is a
    // reference, so the correction stays in the setting.
    if (!(scale >= LowestScale && scale <= HighestScale)) {
        scale = DefaultScale;
    }
    // Both sides use the same scale and the fraction is cut off: at 0.75, 1440 by 3200 becomes
    // 1080 by 2400.
    const auto newWidth = static_cast<int>(scale * static_cast<float>(width));
    const auto newHeight = static_cast<int>(scale * static_cast<float>(height));
    Engine::Console::Log(
        Engine::Format("SetResolution Width:{0} Heigh{1}，Scale {2}", newWidth, newHeight, scale));
    StartResolutionChange(newWidth, newHeight);
}

void GraphicsSettingPerformer::StartResolutionChange(int width, int height) {
    // This class is no behaviour and cannot run a coroutine itself, so the system manager hosts
    // it.
    const auto host = SystemManager::getInstance();
    if (!host) {
        Diagnostic::Error("GraphicsSettingPerformer.SetResolution needs the system manager", true);
        return;
    }
    host->StartRoutine(SetResolution(width, height, true));
}

Engine::Steps GraphicsSettingPerformer::SetResolution(int width, int height, bool fullScreen) {
    co_yield Engine::WaitEndOfFrame();
    std::vector<Engine::Ref<Engine::Camera>> cameras;
    // Only cameras that are enabled now are remembered, so one that was already off is not
    // switched on afterwards.
    for (const auto& camera : Engine::Camera::AllCameras()) {
        if (camera->Enabled()) {
            camera->SetEnabled(false);
            cameras.push_back(camera);
        }
    }
    Engine::Screen::SetResolution(width, height, fullScreen);
    Engine::Screen::SetFullScreen(true);
    co_yield Engine::WaitEndOfFrame();
    for (const auto& camera : cameras) {
        // A frame has passed since the list was made, so each reference is tested again before
        // use.
        if (camera) {
            camera->SetEnabled(true);
        }
    }
}

bool GraphicsSettingPerformer::QueryActivityByGraphicLevel(
    const Engine::Ref<ZqPlugins::GraphicLevelBehaviour>& component) {
    if (!component) {
        throw Engine::ArgumentError("QueryActivityByGraphicLevel needs a component");
    }
    GraphicsSetting::EnsureLoaded();
    // An equal level is enough: with glLevel 3, a setting of 3 answers true and 2 answers false.
    return GraphicsSetting::Graphics >= component->glLevel;
}

} // namespace ZqFrame
