/*
 * Carries pairs of strings between the bridge and a Java singleton, in both directions. Each
 * outgoing call fetches the singleton through `Wrapper`, which also hands Java a proxy object for
 * the way back. When Java calls that proxy, `Invoke` unpacks the arguments and the event goes to
 * `DispatchEvent`. The proxy is installed by the first outgoing call that finds the singleton, so
 * none of its events can arrive before that.
 */
#include "platform_bridge/core/sdk_android_action.h"

#include "platform_bridge/core/proxy_sdk.h"
#include "platform_bridge/core/sdk_ios_action.h"

namespace qv::android {

SDKAndroidProxy::SDKAndroidProxy() : JavaProxy("com.quenvo.proxysdkandroidlibrary.BaseJavaJni") {}

void SDKAndroidProxy::JavaSendOvaneMessage(const std::string& key, const std::string& param) {
    kp::ProxySDK::getInstance()->DispatchEvent(key, param);
}

Engine::Ref<Engine::JavaObject>
SDKAndroidProxy::Invoke(const std::string& method,
                        const std::vector<Engine::Ref<Engine::JavaObject>>& arguments) {
    // A call with another name or argument count is ignored; Java gets null either way.
    if (method == "JavaSendOvaneMessage" && arguments.size() == 2) {
        // A null Java argument becomes an empty string, so listeners cannot tell the two apart.
        const auto text = [](const Engine::Ref<Engine::JavaObject>& value) {
            return value ? value->ToString() : std::string();
        };
        JavaSendOvaneMessage(text(arguments[0]), text(arguments[1]));
    }
    return nullptr;
}

Engine::Ref<Engine::JavaObject> SDKAndroidAction::Wrapper() {
    if (!_javaWrapper) {
        _javaWrapper = Engine::JavaObject::ForClass(JAVA_CLASS)
                           ->CallStatic<Engine::Ref<Engine::JavaObject>>("getInstance");
    }
    // While `getInstance` gives null, both fields stay empty and the next call asks again.
    if (_javaWrapper && !_proxy) {
        _proxy = Engine::New<SDKAndroidProxy>();
        _javaWrapper->Call("setJavaToTarvoBridge", {Engine::Ref<Engine::JavaProxy>(_proxy)});
    }
    return _javaWrapper;
}

void SDKAndroidAction::OvaneSendMessage(const std::string& key, const std::string& param) {
    if (const auto wrapper = Wrapper()) {
        wrapper->Call("OvaneSendMessage", {key, param});
    }
}

bool SDKAndroidAction::GetBoolean(const std::string& key, const std::string& param) {
    const auto wrapper = Wrapper();
    return wrapper && wrapper->Call<bool>("GetBoolean", {key, param});
}

std::string SDKAndroidAction::GetString(const std::string& key, const std::string& param) {
    const auto wrapper = Wrapper();
    return wrapper ? wrapper->Call<std::string>("GetString", {key, param}) : "";
}

int SDKAndroidAction::GetInt(const std::string& key, const std::string& param) {
    const auto wrapper = Wrapper();
    // A missing singleton reads the same as a real answer of -1.
    return wrapper ? wrapper->Call<std::int32_t>("GetInt", {key, param}) : -1;
}

} // namespace qv::android

namespace qv::iOS {

void SDKiOSProxy::ocSendToOvaneMessage(const std::string& key, const std::string& param) {
    kp::ProxySDK::getInstance()->DispatchEvent(key, param);
}

} // namespace qv::iOS
