#pragma once

#include "animation/animation_clip.h"
#include "ui/popups/pop_layout.h"

#include <string_view>

namespace ZqFrame {

/// A pop-up that plays the opening clip when its template has loaded and the closing clip when it goes,
/// disposing itself once the closing clip has had its time. A template with its own animation player gets
/// neither.
class ZQ_CLASS AnimatedPopLayout : public PopLayout {
public:
    static constexpr std::string_view OpenClipPath = "Animations/DialogCommonAnim_open_an";
    static constexpr std::string_view CloseClipPath = "Animations/DialogCommonAnim_close_an";
    static constexpr float ClosingSeconds = 0.34f;

    AnimatedPopLayout(bool mode, bool isSystemDialog);
    AnimatedPopLayout(std::string assetBundle, std::string resName, std::string id, bool mode,
                      bool isSystemDialog);

    /// Seconds the layout stays after `Dispose` while its closing clip plays.
    ZQ_PROPERTY float DisposeDelay() const { return _disposeDelay; }
    ZQ_PROPERTY void SetDisposeDelay(float delay) { _disposeDelay = delay; }
    /// Run once, when the layout is disposed.
    void SetDisposeAnimateDelegate(Engine::Action action) { _disposeAnimateDelegate = std::move(action); }

    /// Starts the closing clip and disposes after `DisposeDelay`; at once when it has no delay, has not
    /// loaded, is hidden or has nothing to wait on.
    void Dispose() override;
    /// The layout's dispose, now.
    void DisposeImmediate();
    void NotifyLoaded() override;
    void PlayDisposeAnimate();
    Engine::Steps delayDispose();

private:
    static Engine::Ref<Engine::AnimationClip> LoadClip(Engine::Ref<Engine::AnimationClip>& clip,
                                                       std::string_view path);

    static inline Engine::Ref<Engine::AnimationClip> animOpenClip;
    static inline Engine::Ref<Engine::AnimationClip> animCloseClip;

    float _disposeDelay = 0;
    Engine::Action _disposeAnimateDelegate;
};

} // namespace ZqFrame
