#pragma once

#include "host/application.h"
#include "runtime/delegate.h"

#include <string>

namespace kp::src::apple {

/// Sign in with Apple on the iPhone. Its native side is not part of this system, so `login` starts nothing;
/// `appleLoginHandler` is where that side would answer.
class ZQ_CLASS AppleLoginInterfaceIos : public Engine::Object {
public:
    using AppleLoginHandler = Engine::Delegate<void(std::string)>;

    static void appleLoginHandler(const std::string& param);

    void login() {}
};

} // namespace kp::src::apple

namespace kp {

/// Sign in with Apple, on the iPhone only; elsewhere it has no side and does nothing.
class ZQ_CLASS AppleTool : public Engine::Object {
public:
    AppleTool();
    ZQ_NATIVE explicit AppleTool(Engine::RuntimePlatform platform);

    ZQ_PROPERTY static Engine::Ref<AppleTool> getInstance();

    /// The iPhone's sign-in side, made when missing; empty elsewhere.
    Engine::Ref<src::apple::AppleLoginInterfaceIos> GetAppleLoginInterfaceIos();
    /// Starts nothing beyond `GetAppleLoginInterfaceIos`.
    void appleLogin() { GetAppleLoginInterfaceIos(); }

private:
    Engine::RuntimePlatform _platform;
    Engine::Ref<src::apple::AppleLoginInterfaceIos> appleLoginInterfaceIos;
};

} // namespace kp
