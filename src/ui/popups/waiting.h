#pragma once

#include "actions/nodes/cc_node.h"
#include "ui/popups/pop_layout.h"

namespace ZqFrame {

/// The application-wide busy indicator: a modal system pop-up shown while at least one piece of work has
/// asked for it, visible only after a short delay. Each request counts down on its own after its time-out,
/// in whole seconds, and then runs the overtime action.
class ZQ_CLASS Waiting : public PopLayout {
public:
    static constexpr float MAX_WAIT = 12;
    static inline const std::string s_assetBundle = "prefab/common/loading_p.vexpak";
    static inline const std::string s_resName = "loading_p";

    /// Run whenever a request times out; none by default.
    static inline Engine::Action overtimeCallback;

    Waiting(std::string assetBundle, std::string resName, std::string id, bool mode, bool isSystemDialog);

    /// One request more; the first shows the indicator.
    static void NotifyShow(float delayTime, float duration);
    /// One request less; at none the indicator goes.
    static void NotifyDispose();
    /// Removes the indicator now and forgets every request.
    static void ForceDispose();
    static bool HasWaiting() { return showCount > 0; }
    /// Fades the indicator in after the delay.
    static void OnLoaded();

    ZQ_PROPERTY static int ShowCount() { return showCount; }
    ZQ_PROPERTY static Engine::Ref<Waiting> Current() { return waiting.Lock(); }

private:
    static Engine::Ref<ZqAction::CCNode>& Node();
    static void TimeOut();
    static void CancelTimeOuts();

    static inline Engine::Weak<Waiting> waiting;
    static inline int showCount = 0;
    static inline float delayShowTime = 0.5f;
    static inline Engine::Ref<LoadedAsset> s_wait_asset;
};

} // namespace ZqFrame
