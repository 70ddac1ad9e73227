#pragma once

#include "reflect/type.h"
#include "runtime/bytes.h"
#include "runtime/value.h"

namespace ZqFrame {

/// Stores registered objects and records by their members, in a compact binary form or as XML. The binary
/// form keeps every field that cloning copies; the XML form the public fields and properties that can be
/// both read and written. Callbacks are left out. An object that holds itself, directly or not, throws.
namespace ObjectSerializer {

Engine::Bytes ToBinary(const Engine::Value& value);
/// Throws `FormatError` for data that is not in the form, and for a type that is not registered.
Engine::Value FromBinary(const Engine::Bytes& data);

Engine::Bytes ToXml(const Engine::Value& value);
/// The document read as an object of `type`, or of the registered subclass that its "type" attribute names.
Engine::Value FromXml(const Engine::Bytes& data, const Engine::Type& type);

} // namespace ObjectSerializer
} // namespace ZqFrame
