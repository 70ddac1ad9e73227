#include "platform_bridge/tools/firebase_tool.h"

#include "platform_bridge/core/lazy_instance.h"

namespace kp::src::firebase::android {
namespace {

using Engine::JavaObject;
using kp::AndroidLibrary;
using ContextRef = Engine::Ref<JavaObject>;

constexpr kp::ListenerProxy::Callback FirebaseCallbacks[] = {
    {"registerCallback", "FIREBASE_REGISTER"},
    {"remoteConfigCallback", "FIREBASE_LOAD_REMOTE_CONFIG"},
    {"remoteMessageCallback", "FIREBASE_REMOTE_MESSAGE"},
};

constexpr AndroidLibrary::Reach ListeningWithContext{.listener = true,
                                                     .activity = AndroidLibrary::Activity::Needed};

} // namespace

FirebaseAndroidListener::FirebaseAndroidListener()
    : ListenerProxy("com.quenvo.proxysdkandroidlibrary.firebase.FirebaseListener", FirebaseCallbacks) {}

void FirebaseInterfaceAndroid::Register() {
    bridge.Do({.listener = true},
              [](const JavaObject& firebase, const ContextRef&) { firebase.Call("register"); });
}

void FirebaseInterfaceAndroid::loadRemoteConfig() {
    bridge.Do(ListeningWithContext, [](const JavaObject& firebase, const ContextRef& ctx) {
        firebase.Call("loadRemoteConfig", {ctx});
    });
}

void FirebaseInterfaceAndroid::logEvent(const std::string& evtName, const std::string& param) {
    bridge.Do(ListeningWithContext, [&](const JavaObject& firebase, const ContextRef&) {
        firebase.Call("logEvent", {evtName, param});
    });
}

} // namespace kp::src::firebase::android

namespace kp::src::firebase {

FirebaseTool::FirebaseTool() : FirebaseTool(Engine::Application::Platform()) {}

FirebaseTool::FirebaseTool(Engine::RuntimePlatform platform) {
    if (platform == Engine::RuntimePlatform::Android) {
        _api = Engine::New<android::FirebaseInterfaceAndroid>();
    } else if (platform == Engine::RuntimePlatform::IOS) {
        _api = Engine::New<ios::FirebaseInterfaceIOS>();
    }
}

Engine::Ref<FirebaseTool> FirebaseTool::getInstance() {
    return SingleInstance<FirebaseTool>();
}

std::string FirebaseTool::getPushData() {
    return _api ? _api->getPushData() : "";
}

void FirebaseTool::Register() {
    if (_api) {
        _api->Register();
    }
}

void FirebaseTool::loadRemoteConfig() {
    if (_api) {
        _api->loadRemoteConfig();
    }
}

void FirebaseTool::logEvent(const std::string& evtName, const std::string& param) {
    if (_api) {
        _api->logEvent(evtName, param);
    }
}

} // namespace kp::src::firebase
