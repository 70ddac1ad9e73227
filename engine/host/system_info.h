#pragma once

#include "reflect/markers.h"

#include <string>

namespace Engine {

/// Facts about the device that the desktop cannot know, which the player and tests may set.
class ZQ_CLASS SystemInfo {
public:
    /// The maker's model text, "Desktop" unless set.
    ZQ_PROPERTY static const std::string& DeviceModel() { return Model(); }
    ZQ_PROPERTY static void SetDeviceModel(std::string model) { Model() = std::move(model); }
    /// Whether touches report their pressure; a mouse has none, so false unless set.
    ZQ_PROPERTY static bool TouchPressureSupported() { return PressureSupported(); }
    ZQ_PROPERTY static void SetTouchPressureSupported(bool supported) { PressureSupported() = supported; }

private:
    static std::string& Model() {
        static std::string model = "Desktop";
        return model;
    }
    static bool& PressureSupported() {
        static bool supported = false;
        return supported;
    }
};

} // namespace Engine
