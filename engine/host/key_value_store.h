#pragma once

#include "reflect/markers.h"

#include <string>

namespace Engine {

/// Small settings that outlast the process, in one file of the persistent data folder. They are saved at a
/// pause, at exit and on request. A key read as another kind than it was set gives the fallback.
class ZQ_CLASS KeyValueStore {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = {});

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);

    /// A crash in mid-save leaves the last saved state. A failure goes to the console.
    static void Save();

    /// Saves, and reads the file again at the next use.
    ZQ_NATIVE static void Close();
};

} // namespace Engine
