#pragma once

#include "runtime/errors.h"

#include <string>

namespace Engine {

/// A Java exception, or a Java call that could not be made (no Java VM, no such method, a wrong type).
class JavaError : public Error {
public:
    JavaError(std::string message, std::string stackTrace = {})
        : Error(std::move(message)), _stackTrace(std::move(stackTrace)) {}

    std::string StackTrace() const override { return _stackTrace; }

private:
    std::string _stackTrace;
};

/// The process's one Java VM. It starts at the first Java call, from `libjvm` found at run time, with the
/// desktop's classes on its class path. Without a Java runtime the game still runs, and every Java call
/// fails with a `JavaError` that says why.
namespace JavaVm {

/// Adds a start-up option such as "-Xcheck:jni". Only options added before the first call count.
void AddOption(std::string option);

/// Starts the VM when it has not started. Answers false, with the reason in `StartFailure`, if it cannot.
bool Start();
const std::string& StartFailure();

/// Every Java call attaches its thread for its own length when the thread is not attached yet; the main
/// thread stays attached. These attach a thread for longer: until `DetachCurrentThread`.
void AttachCurrentThread();
void DetachCurrentThread();
bool IsCurrentThreadAttached();

} // namespace JavaVm
} // namespace Engine
