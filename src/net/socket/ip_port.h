#pragma once

#include "runtime/object.h"
#include "runtime/ref.h"

#include <cstdint>
#include <string>

namespace ZqFrame {

/// One server address, with when and on which kind of network it was last found good. The empty address
/// (ip "", port 0) means none.
class ZQ_CLASS IpPort final : public Engine::Object {
public:
    IpPort() = default;
    ZQ_NATIVE IpPort(std::string ip, int port) : ip(std::move(ip)), port(port) {}

    std::string ip;
    int port = 0;
    /// Seconds, as `TimeUtil.GetLocationTimeStamp` counts them.
    std::int64_t saveTime = 0;
    /// Only 0 is ever stored or matched.
    int apnType = 0;
    std::string netWorkType;
};

} // namespace ZqFrame
