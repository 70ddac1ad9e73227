#pragma once

#include "runtime/errors.h"
#include "runtime/event.h"

namespace Engine {

/// A Lua error that has reached the host.
class LuaException : public Error {
public:
    /// Raised with the message whenever one is made.
    static Event<void(const std::string&)> Made;

    explicit LuaException(const std::string& message, std::string traceback = {});

    /// For a host that catches what a callback threw and carries on: a Lua error among them goes to the
    /// console as one that reaches the frame loop does, its message (which begins with the script's file and
    /// line) and its traceback, which the log keeps too. Other errors are left to the catcher's own report.
    static void Show(const std::exception& error);

    std::string StackTrace() const override { return _traceback; }

private:
    std::string _traceback;
};

} // namespace Engine
