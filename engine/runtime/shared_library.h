#pragma once

#include <string>

namespace Engine {

/// A library that the program opens when it first needs it rather than at its start, so that a start-up does
/// not load, relocate and initialise what its first frames never call. It stays open for the life of the
/// process.
class SharedLibrary {
public:
    /// Throws `IoError` when `file` cannot be opened; `what` names the library in the message, as in "The
    /// audio library".
    SharedLibrary(const char* file, std::string what);

    /// Sets `function` to the library's function `name`; throws `IoError` when the library has none.
    template <class Function>
    void Resolve(const char* name, Function& function) const {
        function = reinterpret_cast<Function>(Find(name));
    }

private:
    void* Find(const char* name) const;

    void* _handle;
    std::string _file;
    std::string _what;
};

} // namespace Engine
