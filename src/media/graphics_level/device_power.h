#pragma once

#include "runtime/object.h"

#include <string>
#include <vector>

namespace ZqFrame {

/// A device's grade, and the graphics level that goes with it.
enum class ZQ_ENUM EDevicePower { EDP_low = 1, EDP_Middle = 2, EDP_High = 3 };

/// One row of the table of known graphics chips: a chip whose name holds the first two names gets the grade.
struct ZQ_DATA GraphicDeviceInfo {
    std::vector<std::string> Names;
    int DPLevel = 0;
};

/// Where the table of known graphics chips comes from.
class ZQ_CLASS IDevicesInfoProvider : public Engine::Object {
public:
    /// Appends the rows.
    virtual void LoadStaticData(std::vector<GraphicDeviceInfo>& devicesLst) = 0;
};

} // namespace ZqFrame
