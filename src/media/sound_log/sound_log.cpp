/*
 * Formats log lines in a single static string and passes them to the engine's console. The entry
 * points for debug and warning lines test the level and then share `WriteLog`, which empties the
 * buffer, appends the parts and picks the console call by severity. A direct call to `WriteLog`
 * skips the level test.
 */
#include "media/sound_log/sound_log.h"

#include "runtime/console.h"

namespace ZqFrame {

namespace {

std::string InitialBuffer() {
    std::string buffer;
    buffer.reserve(SoundLog::kStrBufferInitSize);
    return buffer;
}

// Nil adds nothing, not even a separator: tag "bgm" with "x", nil and "y" gives "bgm:xy".
void Append(std::string& buffer, const Engine::Value& value) {
    if (value.IsString()) {
        buffer += value.AsString();
    } else if (!value.IsNil()) {
        buffer += value.ToString();
    }
}

} // namespace

std::string SoundLog::StrBuffer = InitialBuffer();
LogLevel SoundLog::logLevel = LogLevel::Error;

void SoundLog::Debug(std::string_view tag, const Engine::Value& value1, const Engine::Value& value2,
                     const Engine::Value& value3, const Engine::Value& value4) {
    if (logLevel <= LogLevel::Debug) {
        WriteLog(LogLevel::Debug, tag, value1, value2, value3, value4);
    }
}

void SoundLog::Warning(std::string_view tag, const Engine::Value& value1, const Engine::Value& value2,
                       const Engine::Value& value3, const Engine::Value& value4) {
    // Levels rise with severity, so the threshold must not be above the line's own level. At the
    // initial `Error` the test is 2 <= 1 and warnings are dropped.
    if (logLevel <= LogLevel::Warn) {
        WriteLog(LogLevel::Warn, tag, value1, value2, value3, value4);
    }
}

void SoundLog::Error(std::string_view tag, const Engine::Value& value1, const Engine::Value& value2,
                     const Engine::Value& value3, const Engine::Value& value4) {
    // Needs no test, as no level ranks above `Error`.
    WriteLog(LogLevel::Error, tag, value1, value2, value3, value4);
}

void SoundLog::WriteLog(LogLevel level, std::string_view tag, const Engine::Value& value1,
                        const Engine::Value& value2, const Engine::Value& value3,
                        const Engine::Value& value4) {
    // The buffer is emptied before a line rather than after it, which keeps the last line
    // readable.
    TrimStringBuffer();
    StrBuffer += tag;
    StrBuffer += ':';
    Append(StrBuffer, value1);
    Append(StrBuffer, value2);
    Append(StrBuffer, value3);
    Append(StrBuffer, value4);
    switch (level) {
    case LogLevel::Debug:
        Log(StrBuffer);
        break;
    case LogLevel::Warn:
        LogWarning(StrBuffer);
        break;
    case LogLevel::Error:
        LogError(StrBuffer);
        break;
    }
}

void SoundLog::TrimStringBuffer() {
    // Judges the length of the previous line, not the capacity. At 4096 characters the buffer is
    // swapped for a fresh small one and the old storage is freed when `shrunk` goes out of scope;
    // at 4095 it is only cleared, which in practice keeps the storage for reuse.
    if (StrBuffer.size() >= static_cast<std::size_t>(kTrimStrBufferSize)) {
        std::string shrunk;
        shrunk.reserve(kStrBufferInitSize);
        StrBuffer.swap(shrunk);
    } else {
        StrBuffer.clear();
    }
}

void SoundLog::Log(const std::string& text) {
    Engine::Console::Log(text);
}

void SoundLog::LogWarning(const std::string& text) {
    Engine::Console::LogWarning(text);
}

void SoundLog::LogError(const std::string& text) {
    Engine::Console::LogError(text);
}

} // namespace ZqFrame
