/*
 * Steps the boot splash through its logos with flags that Tick checks each frame. The first frame
 * shows the company logo, and the switch to the application logo also starts the game. Removal
 * needs a request, which is kept in static state and may therefore arrive before the application
 * logo is up. The logo picture is replaced separately, once an asset service exists.
 */
#include "shell/launch/splash_behaviour.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/service/i_asset_service.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "core/system/system_manager.h"
#include "host/key_value_store.h"
#include "render/sprite.h"
#include "scene/time.h"

namespace ZqFrame {
namespace {

using Engine::Ref;

constexpr std::string_view EffectSoundKey = "IS_PLAY_EFFECT_SOUND";
constexpr int FramesBeforeAppLogo = 2;
constexpr int AppLogoFrameInterval = 3;

// A weak reference that is unset or whose object is gone is skipped, so a scene may lack either
// logo.
void SetActive(const Engine::Weak<Engine::SceneObject>& object, bool active) {
    if (const Ref<Engine::SceneObject> live = object.Lock()) {
        live->SetActive(active);
    }
}

} // namespace

void SplashBehaviour::OnCreate() {
    ZqBehaviour::OnCreate();
    // The game starts while the splash is still up, so the object has to survive scene loads.
    Engine::EngineObject::DontDestroyOnLoad(Ref<Engine::SceneObject>(&sceneObject()));
    if (const Ref<Engine::AudioSource> sound = audioSource.Lock()) {
        // A key that was not stored counts as 1, so the sound is on by default; other values turn
        // it off.
        sound->SetEnabled(Engine::KeyValueStore::GetInt(std::string(EffectSoundKey), 1) == 1);
    }
}

void SplashBehaviour::OnFirstFrame() {
    ZqBehaviour::OnFirstFrame();
    SetActive(CompanyLogo, true);
    SetActive(AppLogo, false);
    isShownCompanyLogo = true;
    startShowTime = Engine::Time::RealtimeSinceStartup();
    Log::Info("Splash isShownCompanyLogo");
    const Ref<Engine::SceneObject> appLogo = AppLogo.Lock();
    appLogoImage = appLogo ? appLogo->GetComponent<Engine::Image>() : nullptr;
    // Set last, after the image was looked up, and lets Tick start the replacement.
    updateAppLogo = true;
}

// With the default times the company logo shows for more than 3.5 s. The clock then restarts, and
// a pending request takes effect once the application logo has shown for more than 0.5 s. The two
// changes are branches of one if, so they cannot happen in the same frame.
void SplashBehaviour::Tick() {
    const float shown = Engine::Time::RealtimeSinceStartup() - startShowTime;
    if (isShownCompanyLogo && Engine::Time::FrameCount() > FramesBeforeAppLogo &&
        shown > Duration_ShownCompanyLogo) {
        Log::Info("Splash isShownAppLogo");
        SetActive(CompanyLogo, false);
        SetActive(AppLogo, true);
        isShownAppLogo = true;
        isShownCompanyLogo = false;
        // Restarts the clock, otherwise the 3.5 s already passed would count for the application
        // logo too.
        startShowTime = Engine::Time::RealtimeSinceStartup();
        if (const Ref<SystemManager> system = SystemManager::getInstance()) {
            system->EnterGame();
        }
    } else if (isShownAppLogo && requestDispose && shown > Duration_ShownAppLogo) {
        // The flags are lowered before Dispose, so its callback can place a new request without
        // having it wiped here.
        requestDispose = false;
        isShownAppLogo = false;
        startShowTime = Engine::Time::RealtimeSinceStartup();
        Dispose();
    }
    // Looks for the service on each third frame, and the flag makes the replacement a single
    // attempt.
    if (updateAppLogo && Engine::Time::FrameCount() % AppLogoFrameInterval == 0 &&
        Services::GetAssetService()) {
        updateAppLogo = false;
        ReplaceAppLogo();
    }
}

void SplashBehaviour::ReplaceAppLogo() {
    // A package without the picture keeps the logo of the scene, without a failed load in the log.
    if (!AssetBundleManager::CheckAssetBundleExist(AppLogoBundle)) {
        return;
    }
    // Loading may finish after the splash is gone; the weak reference lets the callback notice
    // that and does not keep the splash alive.
    const Engine::Weak<SplashBehaviour> self(this);
    Services::GetAssetService()->LoadAsset(
        AppLogoBundle, AppLogoName, Engine::TypeOf<Engine::Sprite>(),
        AssetLoadCallback([self](Ref<Engine::EngineObject> asset, std::string) {
            const Ref<SplashBehaviour> splash = self.Lock();
            const Ref<Engine::Sprite> sprite = asset.As<Engine::Sprite>();
            if (!splash || !sprite) {
                return;
            }
            Log::Info("Splash Replace AppLogo");
            if (const Ref<Engine::Image> image = splash->appLogoImage.Lock()) {
                image->SetSprite(sprite);
            }
        }),
        false);
}

// Just records the wish; a second request before the removal replaces the first callback.
void SplashBehaviour::RequestDispose(const Engine::Action& callback) {
    disposeCallback = callback;
    requestDispose = true;
}

void SplashBehaviour::Dispose() {
    Log::Info("Splash Dispose");
    // Finds the object by tag because this method is static. It is deactivated first, so it
    // disappears even if the destruction takes effect later.
    if (const Ref<Engine::SceneObject> splash = Engine::SceneObject::FindWithTag(SplashTag)) {
        splash->SetActive(false);
        Engine::Destroy(splash);
    }
    // Emptied before it runs, so a second Dispose does not call it again and a callback registered
    // from inside it is kept.
    std::exchange(disposeCallback, nullptr).CallIfSet();
}

} // namespace ZqFrame
