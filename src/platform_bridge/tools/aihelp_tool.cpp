#include "platform_bridge/tools/aihelp_tool.h"

#include "platform_bridge/core/lazy_instance.h"

namespace kp::src::aihelp::android {

AIHelpInterfaceAndroid::AIHelpInterfaceAndroid() {
    bridge.Context();
    bridge.Bridge();
}

void AIHelpInterfaceAndroid::Send(std::string_view method, const std::string& text) {
    bridge.Do({}, [&](const Engine::JavaObject& aihelp, const Engine::Ref<Engine::JavaObject>&) {
        aihelp.Call(method, {text});
    });
}

void AIHelpInterfaceAndroid::updateLanguage(const std::string& language) {
    Send("updateLanguage", language);
}

void AIHelpInterfaceAndroid::updateUserInfo(const std::string& paramsStr) {
    Send("updateUserInfo", paramsStr);
}

void AIHelpInterfaceAndroid::showConversation(const std::string& paramsStr) {
    Send("showConversation", paramsStr);
}

void AIHelpInterfaceAndroid::showFAQSection(const std::string& paramsStr) {
    Send("showFAQSection", paramsStr);
}

void AIHelpInterfaceAndroid::showAllFAQSections(const std::string& paramsStr) {
    Send("showAllFAQSections", paramsStr);
}

void AIHelpInterfaceAndroid::showOperation(const std::string& paramsStr) {
    Send("showOperation", paramsStr);
}

bool AIHelpInterfaceAndroid::isInAIHelp() {
    return bridge.Ask(false, {},
                      [](const Engine::JavaObject& aihelp, const Engine::Ref<Engine::JavaObject>&) {
                          return aihelp.Call<bool>("isInAIHelp");
                      });
}

} // namespace kp::src::aihelp::android

namespace kp {

AIHelpTool::AIHelpTool() : AIHelpTool(Engine::Application::Platform()) {}

AIHelpTool::AIHelpTool(Engine::RuntimePlatform platform) {
    if (platform == Engine::RuntimePlatform::Android) {
        _api = Engine::New<src::aihelp::android::AIHelpInterfaceAndroid>();
    } else if (platform == Engine::RuntimePlatform::IOS) {
        _api = Engine::New<src::aihelp::ios::AIHelpInterfaceIOS>();
    }
}

Engine::Ref<AIHelpTool> AIHelpTool::getInstance() {
    return SingleInstance<AIHelpTool>();
}

void AIHelpTool::updateLanguage(const std::string& language) {
    if (_api) {
        _api->updateLanguage(language);
    }
}

void AIHelpTool::updateUserInfo(const std::string& paramsStr) {
    if (_api) {
        _api->updateUserInfo(paramsStr);
    }
}

void AIHelpTool::showConversation(const std::string& json) {
    if (_api) {
        _api->showConversation(json);
    }
}

void AIHelpTool::showFAQSection(const std::string& paramsStr) {
    if (_api) {
        _api->showFAQSection(paramsStr);
    }
}

void AIHelpTool::showAllFAQSections(const std::string& paramsStr) {
    if (_api) {
        _api->showAllFAQSections(paramsStr);
    }
}

void AIHelpTool::showOperation(const std::string& paramsStr) {
    if (_api) {
        _api->showOperation(paramsStr);
    }
}

bool AIHelpTool::isInAIHelp() {
    return _api && _api->isInAIHelp();
}

} // namespace kp
