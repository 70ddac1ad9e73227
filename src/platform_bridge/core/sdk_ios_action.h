#pragma once

#include "platform_bridge/core/i_sdk_action.h"
#include "runtime/delegate.h"

namespace qv::iOS {

/// The iPhone's channel: fixed answers, and nothing is called.
class ZQ_CLASS SDKiOSAction : public kp::ISDKAction {
public:
    void OvaneSendMessage(const std::string&, const std::string&) override {}
    bool GetBoolean(const std::string&, const std::string&) override { return false; }
    std::string GetString(const std::string&, const std::string&) override { return ""; }
    int GetInt(const std::string&, const std::string&) override { return -1; }
};

/// Where the iPhone's native side would raise its events; nothing here calls it.
class ZQ_CLASS SDKiOSProxy {
public:
    using OCSendToOvaneMessage = Engine::Delegate<void(std::string, std::string)>;

    /// Raises the event on the process's bridge.
    static void ocSendToOvaneMessage(const std::string& key, const std::string& param);
};

} // namespace qv::iOS
