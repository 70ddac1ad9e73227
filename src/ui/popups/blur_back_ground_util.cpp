/*
 * Blurs what lies beneath a pop-up and puts the blur object under that pop-up. `CreateBlurMask`
 * does so for a given layout, and `RemoveBlurMask` does it again for the highest remaining layout
 * that asks for blur. Both record the layouts' hidden states, hide the target and everything above
 * it, show the layouts below and the stage, and call `Blur`. Only then are the recorded states
 * restored and the stage hidden, so the order of these steps decides what gets into the picture.
 * Later entries in the layout lists are treated as lying higher.
 */
#include "ui/popups/blur_back_ground_util.h"

#include "assets/service/i_asset_service.h"
#include "canvas/image.h"
#include "canvas/rect_transform.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "media/camera/zq_camera_manager.h"
#include "scene/scene_object.h"
#include "ui/popups/pop_manager.h"

#include <algorithm>

namespace ZqFrame {
namespace {

constexpr Engine::Color CaptureTint = {0.6f, 0.6f, 0.6f, 1};
constexpr float BlurDepthBehind = 0.1f;

bool HasObject(const Engine::Ref<PopLayout>& layout) {
    return layout && layout->layoutObject;
}

} // namespace

void BlurBackGroundUtil::LoadBlurPrefab(const Engine::Ref<PopManager>& manager) {
    const Engine::Ref<IAssetService> assets = Services::GetService<IAssetService>();
    if (!assets || !manager) {
        return;
    }
    // The load may finish after the manager is gone; the weak reference lets the callback notice
    // that and do nothing.
    const Engine::Weak<PopManager> owner(manager);
    const Engine::Ref<LoadedAsset> handle = assets->LoadAsset(
        std::string(BlurBundle), std::string(BlurAsset), Engine::TypeOf<Engine::SceneObject>(),
        [owner](Engine::Ref<Engine::EngineObject> loaded, std::string) {
            const Engine::Ref<PopManager> stack = owner.Lock();
            const Engine::Ref<Engine::SceneObject> prefab = loaded.As<Engine::SceneObject>();
            if (stack && prefab) {
                stack->OnBlurPrefabLoaded(prefab);
            }
        },
        false);
    if (handle) {
        // Retaining first and then releasing only above one leaves the handle with at least one
        // reference: a count of 1 after the retain stays, a count of 2 has the extra one released.
        ExtendRefCount::Retain(*handle);
        HandBlurAssetRef(handle);
    }
}

void BlurBackGroundUtil::HandBlurAssetRef(const Engine::Ref<LoadedAsset>& loadedAsset) {
    if (loadedAsset && loadedAsset->RefCount() > 1) {
        ExtendRefCount::Release(*loadedAsset);
    }
}

void BlurBackGroundUtil::ReplaceCameraList(std::vector<Engine::Ref<Engine::Camera>> cameras) {
    m_replaceblurCameraList = std::move(cameras);
}

void BlurBackGroundUtil::GenerateBlurBG(const Engine::Ref<BlurBackground>& blur) {
    if (!blur) {
        return;
    }
    blur->Blur();
    blur->isBlurred = true;
}

void BlurBackGroundUtil::Record(HideStates& states, const Engine::Ref<PopLayout>& layout) {
    // The first record wins. A visible layout that is recorded, hidden and recorded again keeps
    // its visible entry, so `Restore` shows it. For the same reason callers must record before
    // they change a layout.
    const bool known = std::ranges::any_of(states, [&](const auto& state) { return state.first == layout; });
    if (!known) {
        states.emplace_back(layout, layout->isFakeHide());
    }
}

void BlurBackGroundUtil::Restore(const HideStates& states) {
    for (const auto& [layout, wasHidden] : states) {
        // The object may have gone since it was recorded, and `RemoveBlurMask` also records
        // layouts that have none.
        if (!layout->layoutObject) {
            continue;
        }
        if (wasHidden) {
            layout->OnFakeHide();
        } else {
            layout->OnFakeShow();
        }
    }
}

void BlurBackGroundUtil::ShowStageForCapture(const Engine::Ref<PopManager>& manager) {
    // Both stage helpers act only while `CurStageShowState()` is false, so a stage that counts as
    // shown is neither shown nor hidden around the capture.
    if (manager && manager->ShowCurStageDelegate && !manager->CurStageShowState()) {
        manager->ShowCurStageDelegate();
    }
}

void BlurBackGroundUtil::HideStageAfterCapture(const Engine::Ref<PopManager>& manager) {
    if (manager && manager->HideCurStageDelegate && !manager->CurStageShowState()) {
        manager->HideCurStageDelegate();
    }
}

void BlurBackGroundUtil::PlaceBelow(Engine::SceneObject& blurBG, const Engine::Ref<PopLayout>& layout) {
    const Engine::Ref<Engine::SceneObject> object = layout->layoutObject.Lock();
    const auto blurRect = blurBG.GetComponent<Engine::RectTransform>();
    const auto layoutRect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    if (!blurRect || !layoutRect) {
        return;
    }
    const Engine::Vector3 blurAt = blurRect->AnchoredPosition3D();
    // Only z changes: a layout at z 5 puts the blur at 5.1, while the blur keeps its own x and y.
    blurRect->SetAnchoredPosition3D(
        {blurAt.x, blurAt.y, layoutRect->AnchoredPosition3D().z + BlurDepthBehind});
}

void BlurBackGroundUtil::CreateBlurMask(const Engine::Ref<Engine::SceneObject>& blurBG,
                                        std::vector<Engine::Ref<PopLayout>> popLayouts,
                                        const Engine::Ref<PopLayout>& popLayout,
                                        const Engine::Ref<PopManager>& manager) {
    if (!blurBG) {
        Log::Error("BlurBackGroundUtil:CreateBlurMask  blurBG is null");
        return;
    }
    const Engine::Ref<Engine::SceneObject> object = popLayout ? popLayout->layoutObject.Lock() : nullptr;
    if (!object) {
        Log::Error("BlurBackGroundUtil:CreateBlurMask  popLayout is null");
        return;
    }
    // A layout that sits before an active blur among its siblings leaves that blur as it is, and
    // nothing is captured. The comparison relies on both having the same parent.
    if (object->transform().GetSiblingIndex() < blurBG->transform().GetSiblingIndex() &&
        blurBG->ActiveSelf()) {
        return;
    }
    const Engine::Ref<Engine::RawImage> display = blurBG->GetComponent<Engine::RawImage>();
    if (display) {
        display->SetColor(CaptureTint);
    }
    if (const Engine::Ref<BlurBackground> blur = blurBG->GetComponent<BlurBackground>()) {
        // Switched off so that the old blur does not appear in the new picture; the last line of
        // the method switches it on again.
        blurBG->SetActive(false);
        HideStates states;
        const auto found = std::ranges::find(popLayouts, popLayout);
        // A layout that is not in the list changes no other layout's visibility, but the blur is
        // still made.
        if (found != popLayouts.end()) {
            const auto below = static_cast<int>(found - popLayouts.begin());
            // With four layouts and the target at index 2, this loop hides 3 and 2, and the next
            // one shows 1 and 0.
            for (int index = static_cast<int>(popLayouts.size()) - 1; index >= below; --index) {
                const Engine::Ref<PopLayout>& layout = popLayouts[static_cast<std::size_t>(index)];
                if (HasObject(layout)) {
                    Record(states, layout);
                    layout->OnFakeHide();
                }
            }
            for (int index = below - 1; index >= 0; --index) {
                const Engine::Ref<PopLayout>& layout = popLayouts[static_cast<std::size_t>(index)];
                if (HasObject(layout)) {
                    Record(states, layout);
                    layout->OnFakeShow();
                }
            }
        }
        ShowStageForCapture(manager);
        GenerateBlurBG(blur);
        if (!popLayouts.empty()) {
            const int layoutIndex = object->transform().GetSiblingIndex();
            const bool blurBefore = blurBG->transform().GetSiblingIndex() < layoutIndex;
            // Moving an object first takes it out of the order, which shifts later siblings down
            // by one. A blur at 1 with the layout at 4 must go to 3, while a blur at 5 with the
            // layout at 2 goes to 2; both end directly before the layout.
            blurBG->transform().SetSiblingIndex(blurBefore ? layoutIndex - 1 : layoutIndex);
            PlaceBelow(*blurBG, popLayout);
        }
        // Must follow the blur, since it brings the hidden layouts back, the target among them if
        // it was visible.
        Restore(states);
        HideStageAfterCapture(manager);
    } else if (display) {
        // Without a blur component the object serves as a plain black mask with the layout's
        // alpha, replacing the tint set above.
        display->SetColor({0, 0, 0, popLayout->AlphaMask()});
    }
    blurBG->SetActive(true);
}

void BlurBackGroundUtil::RemoveBlurMask(const Engine::Ref<Engine::SceneObject>& blurBG,
                                        std::vector<Engine::Ref<PopLayout>> popLayouts,
                                        const Engine::Ref<PopManager>& manager) {
    if (!blurBG) {
        return;
    }
    const Engine::Ref<BlurBackground> blur = blurBG->GetComponent<BlurBackground>();
    blurBG->SetActive(false);
    const Engine::Ref<Engine::RawImage> display = blurBG->GetComponent<Engine::RawImage>();
    // With no pop-up left, the picture is let go and the blur object stays off.
    if (popLayouts.empty()) {
        if (display) {
            display->SetTexture(nullptr);
        }
        return;
    }
    if (!blur) {
        return;
    }
    HideStates states;
    // Searches from the top down for the highest layout that has an object and wants blur. If 1
    // and 3 of five layouts want it, 3 is chosen: 4 and 3 are hidden, 2 to 0 are shown, and the
    // break leaves 1 without a blur of its own. If none wants it, the blur stays off and there is
    // nothing to restore.
    for (int found = static_cast<int>(popLayouts.size()) - 1; found >= 0; --found) {
        const Engine::Ref<PopLayout>& top = popLayouts[static_cast<std::size_t>(found)];
        if (!HasObject(top) || !top->isBlurBackGround()) {
            continue;
        }
        for (int index = static_cast<int>(popLayouts.size()) - 1; index >= found; --index) {
            const Engine::Ref<PopLayout>& layout = popLayouts[static_cast<std::size_t>(index)];
            if (layout) {
                Record(states, layout);
                layout->OnFakeHide();
            }
        }
        if (display) {
            display->SetTexture(nullptr);
        }
        ShowStageForCapture(manager);
        for (int index = found - 1; index >= 0; --index) {
            const Engine::Ref<PopLayout>& layout = popLayouts[static_cast<std::size_t>(index)];
            if (HasObject(layout)) {
                Record(states, layout);
                layout->OnFakeShow();
            }
        }
        GenerateBlurBG(blur);
        blurBG->SetActive(true);
        const Engine::Ref<Engine::SceneObject> object = top->layoutObject.Lock();
        // Only a blur that lies after the layout is moved, and taking the layout's index puts it
        // directly before it. A blur already before the layout keeps its place, even with others
        // in between.
        if (object->transform().GetSiblingIndex() < blurBG->transform().GetSiblingIndex()) {
            blurBG->transform().SetSiblingIndex(object->transform().GetSiblingIndex());
        }
        PlaceBelow(*blurBG, top);
        HideStageAfterCapture(manager);
        break;
    }
    Restore(states);
}

} // namespace ZqFrame
