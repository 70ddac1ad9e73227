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

    std::string StackTrace() const override { return _traceback; }

private:
    std::string _traceback;
};

} // namespace Engine
