/*
 * Turns device facts into one of three grades. SetDevicesInfoProvider fills the shared chip table,
 * which CheckPerformancePower then searches by graphics chip name for a starting level. The hard
 * limits follow: missing ASTC 4x4 support, an old system API or little memory ends the grading at
 * low, while the softer limits on memory, texture size and render targets only lower the level. A
 * chip missing from the table therefore grades middle at best, so the table has to be loaded
 * before the grading.
 */
#include "media/graphics_level/device_assessment.h"

#include "core/log/diagnostic.h"
#include "core/utils/text/pattern.h"
#include "host/system_info.h"
#include "runtime/console.h"
#include "runtime/format.h"

#include <algorithm>
#include <charconv>

namespace ZqFrame {

namespace {

constexpr int LowestGoodApi = 24;
constexpr int LowMemory = 1700;
constexpr int MiddleMemory = 2500;
constexpr int MiddleTextureSize = 4096;
constexpr int HighTextureSize = 16384;
constexpr int MiddleRenderTargets = 4;
constexpr int HighRenderTargets = 8;

void LogFact(std::string_view name, const std::string& value) {
    Diagnostic::Log("设备信息 " + std::string(name) + value, true);
}

void LogFacts() {
    using Engine::SystemInfo;
    LogFact("DeviceModel: ", SystemInfo::DeviceModel());
    LogFact("OperatingSystem: ", SystemInfo::OperatingSystem());
    LogFact("graphicsDeviceName: ", SystemInfo::GraphicsDeviceName());
    LogFact("graphicsDeviceID: ", std::to_string(SystemInfo::GraphicsDeviceID()));
    LogFact("graphicsDeviceType: ", SystemInfo::GraphicsDeviceType());
    LogFact("graphicsDeviceVendor: ", SystemInfo::GraphicsDeviceVendor());
    LogFact("graphicsDeviceVersion: ", SystemInfo::GraphicsDeviceVersion());
    LogFact("supportedRenderTargetCount: ", std::to_string(SystemInfo::SupportedRenderTargetCount()));
    LogFact("maxTextureSize: ", std::to_string(SystemInfo::MaxTextureSize()));
    LogFact("systemMemorySize: ", std::to_string(SystemInfo::SystemMemorySize()));
    LogFact("Astc4x4 ：", SystemInfo::SupportsAstc4x4() ? "True" : "False");
}

} // namespace

// The function-local static is built at the first call, so use during static initialisation
// elsewhere is sound.
Engine::Ref<IDevicesInfoProvider>& DeviceAssessment::Provider() {
    static Engine::Ref<IDevicesInfoProvider> provider;
    return provider;
}

std::vector<GraphicDeviceInfo>& DeviceAssessment::AllDevices() {
    static std::vector<GraphicDeviceInfo> devices;
    return devices;
}

void DeviceAssessment::SetDevicesInfoProvider(Engine::Ref<IDevicesInfoProvider> provider) {
    Provider() = std::move(provider);
    // The provider appends its rows, so the old ones are cleared first; with a null provider the
    // table stays as it was.
    if (Provider()) {
        AllDevices().clear();
        Provider()->LoadStaticData(AllDevices());
    }
}

EDevicePower DeviceAssessment::CheckPerformancePower() {
    using Engine::SystemInfo;
    LogFacts();
    int level = 2;
    if (TryGetPrePerformancePowerByName(SystemInfo::GraphicsDeviceName(), level)) {
        Engine::Console::Log(Engine::Format("匹配到设备信息  设置{0}, ", level));
    }
    if (!SystemInfo::SupportsAstc4x4()) {
        return EDevicePower::EDP_low;
    }
    const int api = GetApiLvl(SystemInfo::OperatingSystem());
    // A system text without an API number yields -1 and passes this test, so only a level that was
    // really read, such as 23, forces low.
    if (api >= 1 && api < LowestGoodApi) {
        Engine::Console::Log(Engine::Format("android sdk level {0} < 24", api));
        return EDevicePower::EDP_low;
    }
    const int memory = SystemInfo::SystemMemorySize();
    if (memory < LowMemory) {
        return EDevicePower::EDP_low;
    }
    if (memory < MiddleMemory) {
        level = std::min(level, 2);
    }
    // Each limit takes the minimum with the level so far, so their order does not matter. A chip
    // listed at 3 with a texture size of 8192 drops to 2, and with 2 render targets it then drops
    // to 1.
    const int textureSize = SystemInfo::MaxTextureSize();
    if (textureSize < MiddleTextureSize) {
        level = std::min(level, 1);
    } else if (textureSize < HighTextureSize) {
        level = std::min(level, 2);
    }
    const int renderTargets = SystemInfo::SupportedRenderTargetCount();
    if (renderTargets < MiddleRenderTargets) {
        level = std::min(level, 1);
    } else if (renderTargets < HighRenderTargets) {
        level = std::min(level, 2);
    }
    // A table row may hold any number; the grade stays one of the three.
    return static_cast<EDevicePower>(std::clamp(level, 1, 3));
}

bool DeviceAssessment::TryGetPrePerformancePowerByName(const std::string& name, int& level) {
    Diagnostic::Log("DeviceAssessment.TryGetPrePerformancePowerByName deviceName:" + name +
                        " _allDevicesLst.Count=" + std::to_string(AllDevices().size()),
                    true);
    // The first matching row wins, so a more specific row must stand before a general one. The
    // comparison is case-sensitive, and rows with fewer than two names are passed over.
    for (const auto& row : AllDevices()) {
        if (row.Names.size() >= 2 && name.find(row.Names[0]) != std::string::npos &&
            name.find(row.Names[1]) != std::string::npos) {
            level = row.DPLevel;
            return true;
        }
    }
    level = 2;
    return false;
}

int DeviceAssessment::GetApiLvl(const std::string& operatingSystem) {
    static const Pattern api("API-\\d+");
    const auto match = api.Search(operatingSystem);
    if (!match) {
        return -1;
    }
    // Skips the four characters of "API-", so "API-30" leaves "30". Digits that overflow an int
    // make from_chars fail, and the answer is then -1.
    const std::string_view digits = std::string_view(match->front()).substr(4);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

} // namespace ZqFrame
