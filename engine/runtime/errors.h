#pragma once

#include "runtime/ref.h"

#include <stdexcept>
#include <string>

namespace Engine {

/// The base of our exceptions. Catch `std::exception`, never `...`: a Lua error unwinds C++ frames too.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// Where it happened, for errors that know it. Empty otherwise.
    virtual std::string StackTrace() const { return {}; }
};

class NullReferenceError : public Error {
public:
    using Error::Error;
};

class ArgumentError : public Error {
public:
    using Error::Error;
};

class InvalidOperationError : public Error {
public:
    using Error::Error;
};

class InvalidCastError : public Error {
public:
    using Error::Error;
};

/// An index, key or number that lies outside what is allowed.
class RangeError : public Error {
public:
    using Error::Error;
};

/// Text or a file that is not in the form expected.
class FormatError : public Error {
public:
    using Error::Error;
};

class IoError : public Error {
public:
    using Error::Error;
};

/// A caught exception as an object, so that it can be kept and handed to scripts.
class ZQ_CLASS ZQ_NAME("Runtime.Exception") ExceptionInfo : public Object {
public:
    explicit ExceptionInfo(std::string message);
    ZQ_NATIVE explicit ExceptionInfo(const std::exception& exception);

    ZQ_PROPERTY const std::string& TypeName() const { return _typeName; }
    ZQ_PROPERTY const std::string& Message() const { return _message; }
    ZQ_PROPERTY const std::string& StackTrace() const { return _stackTrace; }

    /// "TypeName: message", with the stack trace on the following lines.
    std::string ToString() const override;

private:
    std::string _typeName;
    std::string _message;
    std::string _stackTrace;
};

/// The full text of an exception, as `ExceptionInfo::ToString` gives it.
std::string Describe(const std::exception& exception);

} // namespace Engine
