/*
 * Forwards each logging call to `Diagnostic` and keeps no state of its own. What the callers
 * choose by the method name is the flag passed along, which decides whether the text reaches the
 * file. Plain text and a format with arguments go to different `Diagnostic` overloads: the flag
 * comes last in the first and first in the second.
 */
#pragma once

#include "core/log/diagnostic.h"

namespace ZqFrame {

/// The short front end of `Diagnostic`. Warnings, errors and `LogFile` reach the file; debug, info, colour
/// and `Msg` texts are only built.
class ZQ_CLASS Log {
public:
    static void Debug(const std::string& msg) { Diagnostic::Log(msg, false); }
    static void Debug(std::string_view message, const Engine::Params<Engine::Value>& args) {
        Diagnostic::Log(false, message, args);
    }
    static void Info(const std::string& msg) { Diagnostic::Log(msg, false); }
    static void Info(std::string_view message, const Engine::Params<Engine::Value>& args) {
        Diagnostic::Log(false, message, args);
    }
    // The colour comes before the text here and after it in the plain overload below.
    static void ColorInfo(LogColor logColor, std::string_view message,
                          const Engine::Params<Engine::Value>& args) {
        Diagnostic::ColorLog(false, logColor, message, args);
    }
    static void ColorInfo(const std::string& msg, LogColor logColor) {
        Diagnostic::ColorLog(msg, logColor, false);
    }
    static void ColorSizeInfo(const std::string& msg, LogColor logColor, int size) {
        Diagnostic::ColorSizeLog(msg, logColor, size, false);
    }
    // Makes the same call as the plain `ColorInfo`, except that the flag is true.
    static void LogFile(const std::string& msg, LogColor logColor) {
        Diagnostic::ColorLog(msg, logColor, true);
    }
    static void Warning(const std::string& msg) { Diagnostic::Warn(msg, true); }
    static void Warning(std::string_view message, const Engine::Params<Engine::Value>& args) {
        Diagnostic::Warn(true, message, args);
    }
    static void Error(const std::string& msg) { Diagnostic::Error(msg, true); }
    // Exceptions are handed on whole, so `Diagnostic` decides how they are turned into text.
    static void Error(const Engine::ExceptionInfo& e) { Diagnostic::Error(e, true); }
    ZQ_NATIVE static void Error(const std::exception& e) { Diagnostic::Error(e, true); }
    static void Error(std::string_view message, const Engine::Params<Engine::Value>& args) {
        Diagnostic::Error(true, message, args);
    }
    /// The text of `msg` is taken as a format with one argument, false.
    static void Msg(const Engine::Value& msg) { Info(msg.ToString(), {Engine::Value(false)}); }
};

} // namespace ZqFrame
