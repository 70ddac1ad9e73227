#pragma once

#include "media/graphics_level/device_power.h"

namespace ZqFrame {

/// The chip table as scripts hand it over: one row a line, the names joined by "|", a tab, then the grade.
/// A bad line is logged and skipped.
class ZQ_CLASS ZQ_NAME(
    "ZqLua.LuaDevicesInfoProvider") LuaDevicesInfoProvider final : public IDevicesInfoProvider {
public:
    explicit LuaDevicesInfoProvider(std::string configuration) : _configuration(std::move(configuration)) {}

    void LoadStaticData(std::vector<GraphicDeviceInfo>& devicesLst) override;

private:
    std::string _configuration;
};

} // namespace ZqFrame
