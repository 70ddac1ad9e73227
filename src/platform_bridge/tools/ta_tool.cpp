/*
 * Passes analytics calls to the platform side that TaTool picked when it was made. On Android each
 * call runs through one AndroidLibrary bridge to a method of the same name on the Java singleton;
 * on the iPhone the calls end in empty methods. Texts are handed on as they come, with no parsing
 * or checking here. The id query is the one call that brings an answer back.
 */
#include "platform_bridge/tools/ta_tool.h"

#include "platform_bridge/core/lazy_instance.h"

namespace kp::src::ta::android {

TaInterfaceAndroid::TaInterfaceAndroid() {
    bridge.Bridge();
}

// The method name travels as plain text, so a misspelt one still compiles. The callback borrows
// `method` and `arguments` by reference, so it has to run before Send returns.
void TaInterfaceAndroid::Send(std::string_view method, const Engine::JavaArguments& arguments) {
    bridge.Do({}, [&](const Engine::JavaObject& ta, const Engine::Ref<Engine::JavaObject>&) {
        ta.Call(method, arguments);
    });
}

void TaInterfaceAndroid::userSet(const std::string& json) {
    Send("userSet", {json});
}

void TaInterfaceAndroid::userSetOnce(const std::string& json) {
    Send("userSetOnce", {json});
}

void TaInterfaceAndroid::track(const std::string& key, const std::string& json) {
    Send("track", {key, json});
}

void TaInterfaceAndroid::setSuperProperties(const std::string& json) {
    Send("setSuperProperties", {json});
}

void TaInterfaceAndroid::identify(const std::string& id) {
    Send("identify", {id});
}

void TaInterfaceAndroid::login(const std::string& id) {
    Send("login", {id});
}

void TaInterfaceAndroid::calibrateTime(const std::string& time) {
    Send("calibrateTime", {time});
}

// The empty text is the fallback given to Ask, and also what TaTool answers when it has no side,
// so a caller can't tell the two apart.
std::string TaInterfaceAndroid::getDistinctId() {
    return bridge.Ask(std::string(), {},
                      [](const Engine::JavaObject& ta, const Engine::Ref<Engine::JavaObject>&) {
                          return ta.Call<std::string>("getDistinctId");
                      });
}

void TaInterfaceAndroid::switchDebugRelease(const std::string& key) {
    Send("switchDebugRelease", {key});
}

} // namespace kp::src::ta::android

namespace kp {

TaTool::TaTool() : TaTool(Engine::Application::Platform()) {}

// Any other platform leaves `_api` null, which is why each forwarding method tests it first.
TaTool::TaTool(Engine::RuntimePlatform platform) {
    if (platform == Engine::RuntimePlatform::Android) {
        _api = Engine::New<src::ta::android::TaInterfaceAndroid>();
    } else if (platform == Engine::RuntimePlatform::IOS) {
        _api = Engine::New<src::ta::ios::TaInterfaceIos>();
    }
}

Engine::Ref<TaTool> TaTool::getInstance() {
    return SingleInstance<TaTool>();
}

void TaTool::userSet(const std::string& json) {
    if (_api) {
        _api->userSet(json);
    }
}

void TaTool::userSetOnce(const std::string& json) {
    if (_api) {
        _api->userSetOnce(json);
    }
}

void TaTool::track(const std::string& key, const std::string& json) {
    if (_api) {
        _api->track(key, json);
    }
}

void TaTool::setSuperProperties(const std::string& json) {
    if (_api) {
        _api->setSuperProperties(json);
    }
}

void TaTool::identify(const std::string& id) {
    if (_api) {
        _api->identify(id);
    }
}

void TaTool::login(const std::string& id) {
    if (_api) {
        _api->login(id);
    }
}

void TaTool::calibrateTime(const std::string& time) {
    if (_api) {
        _api->calibrateTime(time);
    }
}

std::string TaTool::getDistinctId() {
    return _api ? _api->getDistinctId() : "";
}

void TaTool::switchDebugRelease(const std::string& key) {
    if (_api) {
        _api->switchDebugRelease(key);
    }
}

} // namespace kp
