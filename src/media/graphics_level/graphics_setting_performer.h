#pragma once

#include "core/services/service.h"
#include "media/graphics_level/device_power.h"
#include "media/graphics_level/graphic_setting_performer_base.h"
#include "runtime/steps.h"

namespace ZqFrame {

/// Applies the graphics level and the resolution choice. On the first start it grades the device and stores
/// the choice that goes with the grade; every later start applies the stored choice: a shader detail limit
/// per level and, for tall screens of weaker devices, a reduced rendering resolution. Made, it is the
/// performer that scene components consult.
class ZQ_CLASS GraphicsSettingPerformer final : public ZqPlugins::GraphicSettingPerformerBase,
                                                public IService {
public:
    GraphicsSettingPerformer();

    ZQ_PROPERTY EDevicePower DevicePower() const { return _devicePower; }
    /// Whether the resolution now in effect is the native one.
    ZQ_PROPERTY bool RawResolution() const { return _bRawResolution; }
    /// Screens up to this height keep their resolution.
    ZQ_PROPERTY int ScreenHeightLimit() const;

    /// Records the native resolution, grades the device and applies the stored choice, or stores the grade's.
    void Init(const Engine::Ref<IDevicesInfoProvider>& provider);
    void SetGraphicLevel(int level);
    /// Sets the shader detail limit of the level and keeps it in memory; storing it is up to the caller.
    void SetGraphicLevel(EDevicePower level);
    /// On a mobile platform after `Init`, and only for a change: back to the native size or down to the
    /// reduced one.
    void SetResolution(bool raw);
    /// Switches a screen taller than the limit to `ResolutionScaleLow` of its size.
    void setDesignContentScale();
    /// Disables the cameras over the switch, from the end of one frame to the end of the next.
    Engine::Steps SetResolution(int width, int height, bool fullScreen);

    bool QueryActivityByGraphicLevel(const Engine::Ref<ZqPlugins::GraphicLevelBehaviour>& component) override;

private:
    void StartResolutionChange(int width, int height);

    bool _inited = false;
    EDevicePower _devicePower = EDevicePower::EDP_High;
    int _rawScreenHeight = 0;
    int _rawScreenWidth = 0;
    bool _bRawResolution = true;
};

} // namespace ZqFrame
