#pragma once

#include "runtime/value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ZqFrame {

enum class ZQ_ENUM LogLevel : std::int32_t { Debug, Warn, Error };

/// The audio channel system's own log. A line is a tag, a colon and up to four values written one after
/// the other, built in one shared buffer and handed to the engine's log at its severity. The level test
/// comes first, so a filtered line costs no formatting and no buffer work. Main thread only.
class ZQ_CLASS SoundLog {
public:
    /// A buffer that has grown to this length is shrunk back before the next line.
    static constexpr int kTrimStrBufferSize = 4096;
    static constexpr int kStrBufferInitSize = 128;

    /// The last line written stays here until the next one starts.
    static std::string StrBuffer;
    /// The lowest severity that is written.
    static LogLevel logLevel;

    static void Debug(std::string_view tag, const Engine::Value& value1, const Engine::Value& value2 = {},
                      const Engine::Value& value3 = {}, const Engine::Value& value4 = {});
    static void Warning(std::string_view tag, const Engine::Value& value1, const Engine::Value& value2 = {},
                        const Engine::Value& value3 = {}, const Engine::Value& value4 = {});
    static void Error(std::string_view tag, const Engine::Value& value1, const Engine::Value& value2 = {},
                      const Engine::Value& value3 = {}, const Engine::Value& value4 = {});

    /// The same for C++ callers, which build no value at all for a filtered line.
    template <class... Values>
        requires(sizeof...(Values) >= 1 && sizeof...(Values) <= 4)
    static void Debug(std::string_view tag, const Values&... values) {
        if (logLevel <= LogLevel::Debug) {
            WriteLog(LogLevel::Debug, tag, Engine::Value(values)...);
        }
    }
    template <class... Values>
        requires(sizeof...(Values) >= 1 && sizeof...(Values) <= 4)
    static void Warning(std::string_view tag, const Values&... values) {
        if (logLevel <= LogLevel::Warn) {
            WriteLog(LogLevel::Warn, tag, Engine::Value(values)...);
        }
    }
    template <class... Values>
        requires(sizeof...(Values) >= 1 && sizeof...(Values) <= 4)
    static void Error(std::string_view tag, const Values&... values) {
        WriteLog(LogLevel::Error, tag, Engine::Value(values)...);
    }

    /// Builds the line whatever the level and hands it on.
    static void WriteLog(LogLevel level, std::string_view tag, const Engine::Value& value1,
                         const Engine::Value& value2 = {}, const Engine::Value& value3 = {},
                         const Engine::Value& value4 = {});
    /// Empties the buffer, and gives back its memory after a long line.
    static void TrimStringBuffer();

    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    static void LogError(const std::string& text);
};

} // namespace ZqFrame
