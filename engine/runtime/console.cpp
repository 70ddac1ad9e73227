/*
 * Prints messages to the terminal and then hands them to listeners on the main thread. A message
 * from another thread is printed at once by that thread and only its raising is posted, so writing
 * touches the shared state on the main thread alone.
 */
#include "runtime/console.h"

#include "runtime/lifetime.h"
#include "runtime/main_thread.h"

#include <cstdio>
#include <set>

namespace Engine {
namespace {

struct ConsoleState {
    std::set<LogType> traced;
    Delegate<std::string()> stackTraceSource;
    bool isRaising = false;
};

std::string LabelOf(LogType type) {
    switch (type) {
    case LogType::Log:
        return "";
    case LogType::Warning:
        return "warning: ";
    default:
        return "error: ";
    }
}

void Print(LogType type, const std::string& message, const std::string& stackTrace) {
    // One string in one fwrite keeps a message and its trace together when several threads write.
    const std::string text = LabelOf(type) + message + "\n" + stackTrace + (stackTrace.empty() ? "" : "\n");
    std::FILE* stream = type == LogType::Log ? stdout : stderr;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

// Needs the main thread, as the flag has no lock. When a listener throws, Guarded logs the
// exception, which comes back here through Write and stops at the flag instead of recursing.
void Raise(LogType type, const std::string& message, const std::string& stackTrace) {
    bool& isRaising = Immortal<ConsoleState>().isRaising;
    if (isRaising) {
        return;
    }
    const ScopedValue raising(isRaising, true);
    Console::MessageReceived.ForEach(
        [&](const LogCallback& listener) { Guarded([&] { listener(message, stackTrace, type); }); });
}

} // namespace

decltype(Console::MessageReceived) Console::MessageReceived;

void Console::LogException(const ExceptionInfo& exception) {
    Write(LogType::Exception, exception.TypeName() + ": " + exception.Message(), exception.StackTrace());
}

void Console::Write(LogType type, const std::string& message, const std::string& stackTrace) {
    if (!MainThread::IsCurrent()) {
        Print(type, message, stackTrace);
        // The lambda copies the strings, since the caller's may be gone by the time it runs.
        MainThread::Post([=] { Raise(type, message, stackTrace); });
        return;
    }
    const ConsoleState& state = Immortal<ConsoleState>();
    // A trace passed by the caller wins; the source is asked only when there is none and the kind
    // is switched on.
    const bool asksSource = stackTrace.empty() && state.stackTraceSource && state.traced.contains(type);
    const std::string trace = asksSource ? state.stackTraceSource() : stackTrace;
    Print(type, message, trace);
    Raise(type, message, trace);
}

void Console::SetStackTraceEnabled(LogType type, bool enabled) {
    std::set<LogType>& traced = Immortal<ConsoleState>().traced;
    if (enabled) {
        traced.insert(type);
    } else {
        traced.erase(type);
    }
}

void Console::SetStackTraceSource(Delegate<std::string()> source) {
    Immortal<ConsoleState>().stackTraceSource = std::move(source);
}

} // namespace Engine
