#pragma once

#include "reflect/markers.h"

#include <string>

/// The log of the effect components. The built game writes nothing.
class ZQ_CLASS LOGHelper {
public:
    static void Log(const std::string& /*text*/) {}
    static void LogWarning(const std::string& /*text*/) {}
    static void LogError(const std::string& /*text*/) {}
};
