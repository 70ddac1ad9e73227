#pragma once

#include "runtime/object.h"

#include <string>

namespace kp {

/// The generic native channel: a key and a parameter text go to the platform, and an answer comes back at
/// once. Events come back through `ProxySDK::DispatchEvent`.
class ZQ_CLASS ISDKAction : public Engine::Object {
public:
    virtual void OvaneSendMessage(const std::string& key, const std::string& param) = 0;
    virtual bool GetBoolean(const std::string& key, const std::string& param) = 0;
    virtual std::string GetString(const std::string& key, const std::string& param) = 0;
    virtual int GetInt(const std::string& key, const std::string& param) = 0;
};

} // namespace kp
