#pragma once

#include "runtime/value.h"

#include <string>

namespace proxy {

/// The JSON text of a payload record: one member for each public field and property, named as it is, in
/// declaration order. Texts are strings (an absent one is null), numbers numbers, flags true or false, and
/// lists arrays.
std::string ToJson(const Engine::Value& record);

template <class Record>
std::string ToJson(const Record& record) {
    return ToJson(Engine::Value::From(record));
}

} // namespace proxy
