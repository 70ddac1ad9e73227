#pragma once

#include "host/application.h"
#include "platform_bridge/android/android_library.h"

#include <string>

namespace kp::src::aihelp {

/// The platform's side of `AIHelpTool`, the customer-support service. The texts are support user records.
class ZQ_CLASS AIHelpInterface : public Engine::Object {
public:
    virtual void updateLanguage(const std::string& language) = 0;
    virtual void updateUserInfo(const std::string& paramsStr) = 0;
    virtual void showConversation(const std::string& paramsStr) = 0;
    virtual void showFAQSection(const std::string& paramsStr) = 0;
    virtual void showAllFAQSections(const std::string& paramsStr) = 0;
    virtual void showOperation(const std::string& paramsStr) = 0;
    virtual bool isInAIHelp() = 0;
};

} // namespace kp::src::aihelp

namespace kp::src::aihelp::android {

/// Over the library's `AIHelpBridge` singleton, which it fetches, with the activity, already when made.
class ZQ_CLASS AIHelpInterfaceAndroid : public AIHelpInterface {
public:
    static inline const std::string ANDROID_CLASS = "com.quenvo.proxysdkandroidlibrary.aihelp.AIHelpBridge";

    AIHelpInterfaceAndroid();

    void updateLanguage(const std::string& language) override;
    void updateUserInfo(const std::string& paramsStr) override;
    void showConversation(const std::string& paramsStr) override;
    void showFAQSection(const std::string& paramsStr) override;
    void showAllFAQSections(const std::string& paramsStr) override;
    void showOperation(const std::string& paramsStr) override;
    bool isInAIHelp() override;

private:
    void Send(std::string_view method, const std::string& text);

    kp::AndroidLibrary bridge{ANDROID_CLASS};
};

} // namespace kp::src::aihelp::android

namespace kp::src::aihelp::ios {

/// The iPhone's side, without its native counterpart here: nothing happens.
class ZQ_CLASS AIHelpInterfaceIOS : public AIHelpInterface {
public:
    void updateLanguage(const std::string&) override {}
    void updateUserInfo(const std::string&) override {}
    void showConversation(const std::string&) override {}
    void showFAQSection(const std::string&) override {}
    void showAllFAQSections(const std::string&) override {}
    void showOperation(const std::string&) override {}
    bool isInAIHelp() override { return false; }
};

} // namespace kp::src::aihelp::ios

namespace kp {

/// The customer-support screens for scripts and for the bridge's "AIHELP_" names.
class ZQ_CLASS AIHelpTool : public Engine::Object {
public:
    AIHelpTool();
    ZQ_NATIVE explicit AIHelpTool(Engine::RuntimePlatform platform);

    /// A failure of the first construction is raised again by every later call.
    ZQ_PROPERTY static Engine::Ref<AIHelpTool> getInstance();

    /// The platform's side; empty without one.
    Engine::Ref<src::aihelp::AIHelpInterface> getAihelpInterface() { return _api; }

    /// language: a code such as "zh_CN".
    void updateLanguage(const std::string& language);
    void updateUserInfo(const std::string& paramsStr);
    void showConversation(const std::string& json);
    void showFAQSection(const std::string& paramsStr);
    void showAllFAQSections(const std::string& paramsStr);
    void showOperation(const std::string& paramsStr);
    bool isInAIHelp();

private:
    Engine::Ref<src::aihelp::AIHelpInterface> _api;
};

} // namespace kp
