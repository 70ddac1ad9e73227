#pragma once

#include "reflect/member.h"
#include "reflect/type.h"
#include "runtime/object.h"

#include <string>

namespace Testing {

/// The type inside a `Ref`, `Weak` or optional.
const Engine::Type& Unwrapped(const Engine::Type& type);

/// A parameter or value as the tests' walking scripts read it: `{ k = kind, t = type name, e = element }`,
/// with the kinds "n" number, "e" enumeration, "s" text, "b" boolean, "r" record, "o" object, "y" type,
/// "f" callback, "l" list, "m" map and "a" any value.
std::string Describe(const Engine::Type& wrapped);

/// A member as those scripts read it: its name, kind, whether it is static or writable, its value and the
/// parameters of each overload.
std::string DescribeMember(const Engine::Member& member);

/// An object of the class as a script could get one: a component on an object of its own, else what the
/// constructor without parameters makes. None where neither works.
Engine::Ref<Engine::Object> MakeInstance(const Engine::Type& type);

/// A record of the type as its default constructor makes it.
Engine::Value DefaultRecord(const Engine::Type& type);

} // namespace Testing
