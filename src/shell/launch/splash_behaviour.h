#pragma once

#include "audio/audio_source.h"
#include "canvas/image.h"
#include "core/objects/zq_behaviour.h"

namespace ZqFrame {

/// The boot scene's splash: the company logo, then, after `Duration_ShownCompanyLogo` seconds of real time
/// and more than two frames, the application logo and the start of the game. Once a script has asked for it
/// and the application logo has shown for `Duration_ShownAppLogo` seconds, the object tagged "SplashTag"
/// goes and the script's callback runs.
class ZQ_CLASS SplashBehaviour : public ZqBehaviour {
public:
    static inline const std::string SplashTag = "SplashTag";
    /// The picture that replaces the application logo once the asset service can load it.
    static inline const std::string AppLogoBundle = "ui/texture/scene/loginscene.vexpak";
    static inline const std::string AppLogoName = "login_decoration_bg";

    Engine::Weak<Engine::SceneObject> CompanyLogo;
    Engine::Weak<Engine::SceneObject> AppLogo;
    /// Enabled only while the effect sounds are on.
    Engine::Weak<Engine::AudioSource> audioSource;
    float Duration_ShownCompanyLogo = 3.5f;
    float Duration_ShownAppLogo = 0.5f;
    ZQ_TRANSIENT bool isShownCompanyLogo = false;
    ZQ_TRANSIENT bool isShownAppLogo = false;
    /// Real time since start-up when the current logo appeared.
    ZQ_TRANSIENT float startShowTime = 0;
    ZQ_TRANSIENT Engine::Weak<Engine::Image> appLogoImage;
    ZQ_TRANSIENT bool updateAppLogo = false;

    ZQ_NATIVE static inline bool requestDispose = false;
    ZQ_NATIVE static inline Engine::Action disposeCallback;

    /// Asks for the splash to go once the application logo has shown long enough; the callback runs then.
    static void RequestDispose(const Engine::Action& callback);
    /// Removes the splash now and runs the callback once.
    static void Dispose();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void Tick() override;

private:
    void ReplaceAppLogo();
};

} // namespace ZqFrame
