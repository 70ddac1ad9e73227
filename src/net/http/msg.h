#pragma once

#include "reflect/markers.h"

#include <string>

namespace ZqFrame {

/// The result of a text-setting call of the skeletal-animation utilities.
struct ZQ_DATA Msg {
    bool isSucc = false;
    std::string id;
};

} // namespace ZqFrame
