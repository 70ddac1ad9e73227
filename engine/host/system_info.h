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

private:
    static std::string& Model() {
        static std::string model = "Desktop";
        return model;
    }
};

} // namespace Engine
