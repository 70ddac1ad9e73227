#pragma once

#include "reflect/markers.h"

#include <string>

namespace Engine {

/// Facts about the device. Those the desktop cannot know have phone-like stand-ins; the graphics facts come
/// from the drawing context once the window is open. The player and tests may set any of them, and a value
/// set wins over what the window finds.
class ZQ_CLASS SystemInfo {
public:
    /// The maker's model text, "Desktop" unless set.
    ZQ_PROPERTY static const std::string& DeviceModel();
    ZQ_PROPERTY static void SetDeviceModel(std::string model);
    /// As a phone words it, for example "Android OS 13 / API-33"; here the kernel's name and release.
    ZQ_PROPERTY static const std::string& OperatingSystem();
    ZQ_PROPERTY static void SetOperatingSystem(std::string text);
    /// In megabytes.
    ZQ_PROPERTY static int SystemMemorySize();
    ZQ_PROPERTY static void SetSystemMemorySize(int megabytes);

    ZQ_PROPERTY static const std::string& GraphicsDeviceName();
    ZQ_PROPERTY static void SetGraphicsDeviceName(std::string name);
    ZQ_PROPERTY static int GraphicsDeviceID();
    ZQ_PROPERTY static void SetGraphicsDeviceID(int id);
    /// The name of the drawing interface.
    ZQ_PROPERTY static const std::string& GraphicsDeviceType();
    ZQ_PROPERTY static void SetGraphicsDeviceType(std::string type);
    ZQ_PROPERTY static const std::string& GraphicsDeviceVendor();
    ZQ_PROPERTY static void SetGraphicsDeviceVendor(std::string vendor);
    ZQ_PROPERTY static const std::string& GraphicsDeviceVersion();
    ZQ_PROPERTY static void SetGraphicsDeviceVersion(std::string version);
    /// How many colour targets one draw can write.
    ZQ_PROPERTY static int SupportedRenderTargetCount();
    ZQ_PROPERTY static void SetSupportedRenderTargetCount(int count);
    /// The longest side of a texture, in pixels.
    ZQ_PROPERTY static int MaxTextureSize();
    ZQ_PROPERTY static void SetMaxTextureSize(int size);
    /// Whether textures in ASTC 4x4 blocks can be sampled.
    ZQ_PROPERTY static bool SupportsAstc4x4();
    ZQ_PROPERTY static void SetSupportsAstc4x4(bool supported);

    /// Whether touches report their pressure; a mouse has none, so false unless set.
    ZQ_PROPERTY static bool TouchPressureSupported();
    ZQ_PROPERTY static void SetTouchPressureSupported(bool supported);

    /// The same fact as `Gyroscope.IsAvailable`.
    ZQ_PROPERTY static bool SupportsGyroscope();

    /// For the window: what the drawing context reports. Values set before stay.
    ZQ_NATIVE static void SignalGraphicsDevice(std::string name, std::string vendor, std::string version,
                                               int renderTargets, int maxTextureSize, bool astc4x4);

    /// Forgets every value set, for tests.
    ZQ_NATIVE static void Reset();
};

} // namespace Engine
