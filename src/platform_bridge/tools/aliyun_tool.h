#pragma once

#include "host/application.h"
#include "platform_bridge/android/android_library.h"

#include <string>

namespace kp::src::aliyun {

/// The platform's side of `AliyunTool`: one report record a call.
class ZQ_CLASS AliyunInterface : public Engine::Object {
public:
    virtual void ReportAction(const std::string& jsonStr) = 0;
};

} // namespace kp::src::aliyun

namespace kp::src::aliyun::android {

/// Over the library's `AliyunWrapper` singleton.
class ZQ_CLASS AliyunInterfaceAndroid : public AliyunInterface {
public:
    static inline const std::string ANDROID_CLASS = "com.quenvo.proxysdkandroidlibrary.aliyun.AliyunWrapper";

    void ReportAction(const std::string& jsonStr) override;

private:
    kp::AndroidLibrary bridge{ANDROID_CLASS};
};

} // namespace kp::src::aliyun::android

namespace kp::src::aliyun::ios {

/// The iPhone's side, without its native counterpart here: nothing happens.
class ZQ_CLASS AliyunInterfaceIOS : public AliyunInterface {
public:
    void ReportAction(const std::string&) override {}
};

} // namespace kp::src::aliyun::ios

namespace kp {

/// The log report service for the bridge's "ALIYUN_REPORT".
class ZQ_CLASS AliyunTool : public Engine::Object {
public:
    AliyunTool();
    ZQ_NATIVE explicit AliyunTool(Engine::RuntimePlatform platform);

    ZQ_PROPERTY static Engine::Ref<AliyunTool> getInstance();

    /// The platform's side; empty without one.
    Engine::Ref<src::aliyun::AliyunInterface> getAihelpInterface() { return _api; }

    /// jsonStr: the report as JSON text.
    void ReportAction(const std::string& jsonStr);

private:
    Engine::Ref<src::aliyun::AliyunInterface> _api;
};

} // namespace kp
