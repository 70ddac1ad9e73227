/*
 * Answers questions about the device from a table in which each fact has a found value and an
 * optional set one. Getters prefer the set value, setters write only that one, and the window's
 * report writes only the found one. The two therefore never overwrite each other, whichever comes
 * first, and Reset uncovers the found values again. The gyroscope is the exception: its answer
 * comes straight from the input side.
 */
#include "host/system_info.h"

#include "input/gyroscope.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <optional>

namespace Engine {

namespace {

/// A fact as it was found, and as it was set.
template <class T>
struct Fact {
    T found;
    // Optional rather than a special value, so that false, 0 or an empty text can be set too: a
    // memory size set to 0 answers 0, not the found size.
    std::optional<T> set;

    // Answers a reference into the shared state. Copy the value if it must outlast a later setter
    // or Reset.
    const T& Get() const { return set ? *set : found; }
};

// The initial values are the found side, and the empty braces leave the set side without a value.
// The system is asked only for its name and its memory; the other facts start from fixed values.
struct Facts {
    Fact<std::string> model{"Desktop", {}};
    Fact<std::string> operatingSystem{FindOperatingSystem(), {}};
    Fact<int> memory{FindMemory(), {}};
    Fact<std::string> graphicsName{"Unknown", {}};
    Fact<int> graphicsId{0, {}};
    Fact<std::string> graphicsType{"OpenGLES3", {}};
    Fact<std::string> graphicsVendor{"Unknown", {}};
    Fact<std::string> graphicsVersion{"OpenGL ES 3.0", {}};
    Fact<int> renderTargets{4, {}};
    Fact<int> maxTextureSize{2048, {}};
    Fact<bool> astc4x4{false, {}};
    Fact<bool> touchPressure{false, {}};

    static std::string FindOperatingSystem() {
        utsname name{};
        if (uname(&name) != 0) {
            return "Linux";
        }
        // Gives the kernel's name and release with a space between, such as "Linux 6.1.0".
        return std::string(name.sysname) + " " + name.release;
    }

    static int FindMemory() {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        // sysconf answers -1 for what it does not know; the size is then reported as 0.
        if (pages <= 0 || pageSize <= 0) {
            return 0;
        }
        // Widened before the product, which would overflow a 32-bit long: 4194304 pages of 4096
        // bytes are 17179869184 bytes, or 16384 megabytes.
        return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
    }
};

Facts& State() {
    // Built at the first call, so the system is asked once and the answers are kept. Later reads
    // and writes take no lock.
    static Facts facts;
    return facts;
}

} // namespace

const std::string& SystemInfo::DeviceModel() {
    return State().model.Get();
}
void SystemInfo::SetDeviceModel(std::string model) {
    State().model.set = std::move(model);
}
const std::string& SystemInfo::OperatingSystem() {
    return State().operatingSystem.Get();
}
void SystemInfo::SetOperatingSystem(std::string text) {
    State().operatingSystem.set = std::move(text);
}
int SystemInfo::SystemMemorySize() {
    return State().memory.Get();
}
void SystemInfo::SetSystemMemorySize(int megabytes) {
    State().memory.set = megabytes;
}
const std::string& SystemInfo::GraphicsDeviceName() {
    return State().graphicsName.Get();
}
void SystemInfo::SetGraphicsDeviceName(std::string name) {
    State().graphicsName.set = std::move(name);
}
int SystemInfo::GraphicsDeviceID() {
    return State().graphicsId.Get();
}
void SystemInfo::SetGraphicsDeviceID(int id) {
    State().graphicsId.set = id;
}
const std::string& SystemInfo::GraphicsDeviceType() {
    return State().graphicsType.Get();
}
void SystemInfo::SetGraphicsDeviceType(std::string type) {
    State().graphicsType.set = std::move(type);
}
const std::string& SystemInfo::GraphicsDeviceVendor() {
    return State().graphicsVendor.Get();
}
void SystemInfo::SetGraphicsDeviceVendor(std::string vendor) {
    State().graphicsVendor.set = std::move(vendor);
}
const std::string& SystemInfo::GraphicsDeviceVersion() {
    return State().graphicsVersion.Get();
}
void SystemInfo::SetGraphicsDeviceVersion(std::string version) {
    State().graphicsVersion.set = std::move(version);
}
int SystemInfo::SupportedRenderTargetCount() {
    return State().renderTargets.Get();
}
void SystemInfo::SetSupportedRenderTargetCount(int count) {
    State().renderTargets.set = count;
}
int SystemInfo::MaxTextureSize() {
    return State().maxTextureSize.Get();
}
void SystemInfo::SetMaxTextureSize(int size) {
    State().maxTextureSize.set = size;
}
bool SystemInfo::SupportsAstc4x4() {
    return State().astc4x4.Get();
}
void SystemInfo::SetSupportsAstc4x4(bool supported) {
    State().astc4x4.set = supported;
}

bool SystemInfo::TouchPressureSupported() {
    return State().touchPressure.Get();
}
void SystemInfo::SetTouchPressureSupported(bool supported) {
    State().touchPressure.set = supported;
}

bool SystemInfo::SupportsGyroscope() {
    return Gyroscope::IsAvailable();
}

// Only found values change here. With a texture size set to 1024 and 4096 reported, the getter
// answers 1024, and 4096 after Reset. The device's number and type are not part of the report, so
// they keep their initial values unless set.
void SystemInfo::SignalGraphicsDevice(std::string name, std::string vendor, std::string version,
                                      int renderTargets, int maxTextureSize, bool astc4x4) {
    Facts& facts = State();
    facts.graphicsName.found = std::move(name);
    facts.graphicsVendor.found = std::move(vendor);
    facts.graphicsVersion.found = std::move(version);
    facts.renderTargets.found = renderTargets;
    facts.maxTextureSize.found = maxTextureSize;
    facts.astc4x4.found = astc4x4;
}

// Clears the set side alone, so what the window reported survives. A new fact needs its own line
// here, or its set value would stay.
void SystemInfo::Reset() {
    Facts& facts = State();
    facts.model.set.reset();
    facts.operatingSystem.set.reset();
    facts.memory.set.reset();
    facts.graphicsName.set.reset();
    facts.graphicsId.set.reset();
    facts.graphicsType.set.reset();
    facts.graphicsVendor.set.reset();
    facts.graphicsVersion.set.reset();
    facts.renderTargets.set.reset();
    facts.maxTextureSize.set.reset();
    facts.astc4x4.set.reset();
    facts.touchPressure.set.reset();
}

} // namespace Engine
