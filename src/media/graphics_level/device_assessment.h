#pragma once

#include "media/graphics_level/device_power.h"
#include "runtime/ref.h"

namespace ZqFrame {

/// Grades the device from its graphics chip, operating system, memory and drawing limits. The chip table
/// caps the grade of the chips it knows; any other chip starts at middle.
class ZQ_CLASS DeviceAssessment {
public:
    ZQ_PROPERTY static const Engine::Ref<IDevicesInfoProvider>& DevicesInfoProvider() { return Provider(); }
    /// Reloads the chip table from a provider; none keeps the rows there are.
    ZQ_PROPERTY static void SetDevicesInfoProvider(Engine::Ref<IDevicesInfoProvider> provider);

    /// Logs the device facts, then answers the grade.
    static EDevicePower CheckPerformancePower();
    /// The grade of the first table row whose first two names both occur in the chip name; else 2 and false.
    static bool TryGetPrePerformancePowerByName(const std::string& name, int& level);
    /// The number after "API-" in an operating-system text, or -1.
    static int GetApiLvl(const std::string& operatingSystem);

    ZQ_NATIVE static std::vector<GraphicDeviceInfo>& AllDevices();

private:
    static Engine::Ref<IDevicesInfoProvider>& Provider();
};

} // namespace ZqFrame
