#pragma once

#include "runtime/errors.h"

namespace LuaFramework {

/// A script that could not be loaded, with the loader's code for why.
class LuaLoadException : public Engine::Error {
public:
    LuaLoadException(int code, const std::string& message) : Engine::Error(message), code(code) {}

    int code;
};

} // namespace LuaFramework
