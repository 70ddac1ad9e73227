/*
 * Shows tips on the top canvas from a single shared instance, creating each tip lazily from a
 * loaded template. A read returns the live tip if its slot has one. Otherwise it starts at most
 * one load for that slot and returns null. The load callback ends in Place, which clones the
 * template under the current top canvas and stores the new tip in the slot. Toasts go through the
 * simple tip, so SetTopCanvas has to run before a load finishes for them to appear.
 */
#include "ui/popups/ui_overlay.h"

#include "assets/service/i_asset_service.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "host/screen.h"
#include "media/audio/zq_plugin_audio_play_delegate.h"
#include "render/camera.h"
#include "scene/scene_object.h"

namespace ZqFrame {
namespace {

constexpr float MiddleHeight = 0.5f;
constexpr float TopHeight = 0.775f;

} // namespace

const Engine::Ref<UIOverlay>& UIOverlay::Instance() {
    // A function-local static is built once, at the first call, so the returned reference stays
    // valid for later callers.
    static const Engine::Ref<UIOverlay> instance = Engine::New<UIOverlay>();
    return instance;
}

void UIOverlay::SetTopCanvas(const Engine::Ref<Engine::Canvas>& canvas) {
    _topCanvas = canvas;
    if (!canvas) {
        return;
    }
    const Engine::Ref<Engine::Transform> child = canvas->transform().Find("ImageTips");
    // Only a direct child of this canvas is accepted; an object found elsewhere is ignored.
    if (child && child->sceneObject().ParentObject() == &canvas->sceneObject()) {
        const Engine::Ref<ImageTips> tips = child->sceneObject().AddComponent<ImageTips>();
        tips->Init();
        _iamgeTips = tips;
    }
}

Engine::Ref<ToolTip> UIOverlay::Tips() {
    return Read(_tips, TipsBundle, TipsName, false);
}

Engine::Ref<ToolTip> UIOverlay::SimpleTips() {
    return Read(_simpleTips, SimpleTipsBundle, SimpleTipsName, true);
}

Engine::Ref<ToolTip> UIOverlay::Read(TipSlot& slot, const std::string& bundle, const std::string& name,
                                     bool simple) {
    // The slot holds a weak reference, so a tip destroyed with its canvas reads as empty here and
    // is loaded again.
    if (Engine::Ref<ToolTip> tip = slot.tip.Lock()) {
        return tip;
    }
    const Engine::Ref<IAssetService> assets = Services::GetAssetService();
    // Without an asset service the loading flag stays unset, so a later read can still start the
    // load.
    if (slot.loading || !assets) {
        return nullptr;
    }
    // Set before the request, because Place clears it: a callback that ran inside LoadAsset would
    // otherwise leave the flag stuck on.
    slot.loading = true;
    // The callback holds the overlay weakly, so a pending load does not keep it alive.
    const Engine::Weak<UIOverlay> self(this);
    assets->LoadAsset(
        bundle, name, Engine::TypeOf<Engine::SceneObject>(),
        AssetLoadCallback([self, simple](Engine::Ref<Engine::EngineObject> prefab, std::string loaded) {
            if (const Engine::Ref<UIOverlay> overlay = self.Lock()) {
                simple ? overlay->OnSimpleTipsResLoadend(prefab, loaded)
                       : overlay->OnTipsResLoadend(prefab, loaded);
            }
        }),
        false);
    return nullptr;
}

void UIOverlay::Place(TipSlot& slot, const Engine::Ref<Engine::EngineObject>& prefab,
                      const std::string& name) {
    // Cleared before the checks below, so that a failed load does not block later reads.
    slot.loading = false;
    const Engine::Ref<Engine::SceneObject> original = prefab.As<Engine::SceneObject>();
    // The canvas is looked up when the load ends, so a canvas set during the load is the one that
    // receives the tip.
    const Engine::Ref<Engine::Canvas> canvas = _topCanvas.Lock();
    if (!original || !canvas) {
        // A failed load leaves the slot empty, and the next read asks again.
        Log::Error("UIOverlay :: Place : the tip template " + name + " is missing");
        return;
    }
    const Engine::Ref<Engine::SceneObject> copy =
        Engine::Clone(*original, Engine::Ref<Engine::Transform>(canvas->transform()), false);
    slot.tip = copy->AddComponent<ToolTip>();
}

void UIOverlay::OnTipsResLoadend(const Engine::Ref<Engine::EngineObject>& prefab, const std::string&) {
    Place(_tips, prefab, TipsName);
}

void UIOverlay::OnSimpleTipsResLoadend(const Engine::Ref<Engine::EngineObject>& prefab, const std::string&) {
    Place(_simpleTips, prefab, SimpleTipsName);
}

void UIOverlay::ShowCommonTips(const std::string& text, bool isShowMiddle, float lifetime) {
    if (isShowMiddle) {
        ShowCommonTipsByPos(text, MiddleHeight, TipsAnchor::MiddleCenter, lifetime);
    } else {
        ShowCommonTipsByPos(text, TopHeight, TipsAnchor::UpperCenter, lifetime);
    }
}

void UIOverlay::ShowCommonTipsByPos(const std::string& text, float normal_y, TipsAnchor anchor,
                                    float lifetime) {
    const Engine::Ref<ImageTips> imageTips = _iamgeTips.Lock();
    // The sound needs the image tip, whose scene object it is played on, but does not wait for the
    // toast's template.
    if (imageTips && ZqPlugins::ZqPluginAudioPlayDelegate::PlayWwiseBankFunc) {
        const Engine::Ref<ZqPlugins::WwisePlayBankData> request = Engine::New<ZqPlugins::WwisePlayBankData>();
        request->gameObject = imageTips->sceneObject();
        request->wwise_bankName = "SFX.bnk";
        request->wwise_eventName = "commonTips";
        ZqPlugins::ZqPluginAudioPlayDelegate::PlayWwiseBankFunc(request);
    }
    const Engine::Ref<ToolTip> tip = SimpleTips();
    if (!tip) {
        return;
    }
    // Without a main camera in the scene the toast is placed on the whole screen.
    const Engine::Ref<Engine::Camera> camera = Engine::Camera::Main();
    const int width = camera ? camera->PixelWidth() : Engine::Screen::Width();
    const int height = camera ? camera->PixelHeight() : Engine::Screen::Height();
    // The height fraction counts from the bottom: on a screen 1080 high, 0.775 gives y = 837 and
    // 0.5 gives 540. The width is halved as an integer, so 1081 gives x = 540.
    const Engine::Vector3 point(static_cast<float>(width / 2), static_cast<float>(height) * normal_y, 0);
    tip->SetTooltip(text, point, anchor, true, 0, 0, false, lifetime);
}

void UIOverlay::HideCommonTips() {
    // Reads the slot directly instead of calling SimpleTips, so that hiding a toast never starts a
    // load.
    if (const Engine::Ref<ToolTip> tip = _simpleTips.tip.Lock()) {
        tip->HideTooltip();
    }
}

} // namespace ZqFrame
