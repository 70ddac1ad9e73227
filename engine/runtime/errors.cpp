/*
 * Turns a caught exception into an object that holds its type name, message and stack trace as
 * strings of its own, so that it stays readable after the exception is gone.
 */
#include "runtime/errors.h"

#include "runtime/abi.h"

namespace Engine {

ExceptionInfo::ExceptionInfo(std::string message) : _typeName("Engine.Error"), _message(std::move(message)) {}

ExceptionInfo::ExceptionInfo(const std::exception& exception)
    : _typeName(Abi::DottedName(typeid(exception))), _message(exception.what()) {
    // Only our own errors can give a trace; for others it stays empty.
    if (const auto* error = dynamic_cast<const Error*>(&exception)) {
        _stackTrace = error->StackTrace();
    }
}

std::string ExceptionInfo::ToString() const {
    const std::string headline = _typeName + ": " + _message;
    return _stackTrace.empty() ? headline : headline + "\n" + _stackTrace;
}

std::string Describe(const std::exception& exception) {
    return ExceptionInfo(exception).ToString();
}

} // namespace Engine
