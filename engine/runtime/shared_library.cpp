/*
 * Opens a shared library and looks up its functions by name, raising `IoError` when the loader
 * reports a failure.
 */
#include "runtime/shared_library.h"

#include "runtime/errors.h"

#include <dlfcn.h>

#include <utility>

namespace Engine {

// With RTLD_NOW, unresolved symbols fail here rather than at a later call.
SharedLibrary::SharedLibrary(const char* file, std::string what)
    : _handle(dlopen(file, RTLD_NOW | RTLD_LOCAL)), _file(file), _what(std::move(what)) {
    if (_handle == nullptr) {
        throw IoError(_what + " cannot be opened: " + dlerror());
    }
}

void* SharedLibrary::Find(const char* name) const {
    void* found = dlsym(_handle, name);
    if (found == nullptr) {
        throw IoError(_what + " " + _file + " has no " + name + ".");
    }
    return found;
}

} // namespace Engine
