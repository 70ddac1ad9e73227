#pragma once

#include "reflect/markers.h"

namespace Engine {

enum class ZQ_ENUM NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

/// What the device says of its network. The desktop is on a local network unless a test says otherwise.
class ZQ_CLASS Network {
public:
    ZQ_PROPERTY static NetworkReachability InternetReachability() { return _reachability; }
    ZQ_NATIVE static void SetInternetReachability(NetworkReachability reachability) {
        _reachability = reachability;
    }

private:
    static inline NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

} // namespace Engine
