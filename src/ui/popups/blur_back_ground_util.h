#pragma once

#include "assets/handles/loaded_asset.h"
#include "render/camera.h"
#include "ui/popups/blur_background.h"
#include "ui/popups/pop_layout.h"

#include <utility>
#include <vector>

namespace ZqFrame {

class PopManager;

/// The blurred background that a pop-up stack shares: loaded once per stack from its template, captured
/// when a blurred pop-up opens and re-captured or hidden when one closes. While it captures, every pop-up
/// from the capturing one up is hidden and the stage is shown; each gets its state back afterwards.
class ZQ_CLASS BlurBackGroundUtil {
public:
    static constexpr std::string_view BlurBundle = "prefab/common/blur_bg.vexpak";
    static constexpr std::string_view BlurAsset = "blur_bg";

    /// Read by nothing; kept for scripts.
    static inline std::vector<Engine::Ref<Engine::Camera>> m_replaceblurCameraList;

    /// The stack gets its blur object, inactive as the root's first child, once the template has loaded.
    static void LoadBlurPrefab(const Engine::Ref<PopManager>& manager);
    /// Captures what lies below a newly added blurred pop-up and puts the blur directly below it. The list
    /// is taken by value: the pop-ups' hide and show callbacks during the capture may change the stack's own.
    static void CreateBlurMask(const Engine::Ref<Engine::SceneObject>& blurBG,
                               std::vector<Engine::Ref<PopLayout>> popLayouts,
                               const Engine::Ref<PopLayout>& popLayout,
                               const Engine::Ref<PopManager>& manager);
    /// After a blurred pop-up went: captures again for the topmost remaining blurred one, or stays hidden.
    static void RemoveBlurMask(const Engine::Ref<Engine::SceneObject>& blurBG,
                               std::vector<Engine::Ref<PopLayout>> popLayouts,
                               const Engine::Ref<PopManager>& manager);
    static void GenerateBlurBG(const Engine::Ref<BlurBackground>& blur);
    /// Gives back one reference when the handle is held more than once.
    static void HandBlurAssetRef(const Engine::Ref<LoadedAsset>& loadedAsset);
    static void ReplaceCameraList(std::vector<Engine::Ref<Engine::Camera>> cameras);

private:
    /// Each pop-up hidden or shown for a capture, with whether it was fake-hidden before.
    using HideStates = std::vector<std::pair<Engine::Ref<PopLayout>, bool>>;

    static void Record(HideStates& states, const Engine::Ref<PopLayout>& layout);
    static void Restore(const HideStates& states);
    static void ShowStageForCapture(const Engine::Ref<PopManager>& manager);
    static void HideStageAfterCapture(const Engine::Ref<PopManager>& manager);
    static void PlaceBelow(Engine::SceneObject& blurBG, const Engine::Ref<PopLayout>& layout);
};

} // namespace ZqFrame
