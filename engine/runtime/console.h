#pragma once

#include "runtime/errors.h"
#include "runtime/event.h"
#include "runtime/value.h"

#include <string>

namespace Engine {

enum class ZQ_ENUM LogType { Error, Assert, Warning, Log, Exception };

/// Gets the message, its stack trace and its kind.
using LogCallback = Delegate<void(const std::string&, const std::string&, LogType), struct LogCallbackTag>;

/// The engine's own log, which goes to the terminal. Any thread may write to it.
class ZQ_CLASS Console {
public:
    /// Raised on the main thread: at once for its own messages, in the next frame for those of other threads.
    /// What a listener writes is shown but not raised again.
    static Event<void(const std::string&, const std::string&, LogType), LogCallbackTag> MessageReceived;

    static void Log(const Value& message) { Write(LogType::Log, message.ToString()); }
    static void LogWarning(const Value& message) { Write(LogType::Warning, message.ToString()); }
    static void LogError(const Value& message) { Write(LogType::Error, message.ToString()); }
    static void LogAssertion(const Value& message) { Write(LogType::Assert, message.ToString()); }
    static void LogException(const ExceptionInfo& exception);
    ZQ_NATIVE static void LogException(const std::exception& exception) {
        LogException(ExceptionInfo(exception));
    }

    static void Write(LogType type, const std::string& message, const std::string& stackTrace = {});

    /// Whether messages of a kind carry the stack of the running script. At first none does; an exception
    /// always brings its own.
    static void SetStackTraceEnabled(LogType type, bool enabled);

    /// Where that stack comes from. Asked on the main thread only.
    ZQ_NATIVE static void SetStackTraceSource(Delegate<std::string()> source);
};

/// Runs code that must not stop its caller. An exception goes to the console and makes the answer false.
template <class Function>
bool Guarded(Function&& function) {
    try {
        function();
        return true;
    } catch (const std::exception& exception) {
        Console::LogException(exception);
        return false;
    }
}

} // namespace Engine
