#pragma once

#include "java/java_proxy.h"
#include "platform_bridge/core/i_sdk_action.h"

namespace qv::android {

/// Receives the SDK library's events, on the library's own threads, and raises them on the bridge.
class ZQ_CLASS SDKAndroidProxy : public Engine::JavaProxy {
public:
    SDKAndroidProxy();

    void JavaSendOvaneMessage(const std::string& key, const std::string& param);

    ZQ_NATIVE Engine::Ref<Engine::JavaObject>
    Invoke(const std::string& method, const std::vector<Engine::Ref<Engine::JavaObject>>& arguments) override;
};

/// The channel over the SDK library's Java singleton. Java failures reach the caller.
class ZQ_CLASS SDKAndroidAction : public kp::ISDKAction {
public:
    static inline const std::string JAVA_CLASS = "com.quenvo.proxysdkandroidlibrary.BaseJavaWrapper";

    void OvaneSendMessage(const std::string& key, const std::string& param) override;
    bool GetBoolean(const std::string& key, const std::string& param) override;
    std::string GetString(const std::string& key, const std::string& param) override;
    int GetInt(const std::string& key, const std::string& param) override;

private:
    /// The singleton with the callback installed, or null when the library has none.
    Engine::Ref<Engine::JavaObject> Wrapper();

    Engine::Ref<Engine::JavaObject> _javaWrapper;
    Engine::Ref<SDKAndroidProxy> _proxy;
};

} // namespace qv::android
