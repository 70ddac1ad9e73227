/*
 * Counts requests for the busy indicator and keeps one indicator up while the count is above zero.
 * NotifyShow raises the count, creates the indicator for the first request and schedules a
 * time-out on a shared action node. NotifyDispose and TimeOut lower the count, and at zero
 * ForceDispose clears the shared state, cancels the timers and disposes of the indicator. OnLoaded
 * runs when the content is there and reveals it after the delay.
 */
#include "ui/popups/waiting.h"

#include "actions/composite/cc_sequence.h"
#include "actions/composite/cc_timing_actions.h"
#include "actions/eases/cc_curve_eases.h"
#include "actions/interval/cc_color_actions.h"
#include "actions/nodes/cc_node_rgba.h"
#include "assets/resources/resource_util.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "lua/lua_exception.h"
#include "runtime/errors.h"
#include "runtime/lifetime.h"
#include "scene/scene_object.h"

namespace ZqFrame {

Waiting::Waiting(std::string assetBundle, std::string resName, std::string id, bool mode, bool)
    : PopLayout(std::move(assetBundle), std::move(resName), std::move(id), mode, true) {
    // The member is named through this because the parameter of the same name has already been
    // moved from.
    UIPanel::RunsWithoutScript(this->resName);
}

Engine::Ref<ZqAction::CCNode>& Waiting::Node() {
    // It outlives the process's statics, which the action kit's own may precede.
    Engine::Ref<ZqAction::CCNode>& node = Engine::Immortal<Engine::Ref<ZqAction::CCNode>>();
    if (!node) {
        node = Engine::New<ZqAction::CCNode>();
    }
    return node;
}

void Waiting::NotifyShow(float delayTime, float duration) {
    ++showCount;
    // The delay is shared by all requests: OnLoaded uses the value of the latest NotifyShow before
    // the content arrived.
    delayShowTime = delayTime;
    Diagnostic::Level_Log("Waiting :: NotifyShow, showCount= {0}", {Engine::Value(showCount)});
    if (showCount == 1) {
        if (!s_wait_asset) {
            s_wait_asset = ResourceUtil::LoadAssetToReleaseList(
                s_assetBundle, s_resName, Engine::TypeOf<Engine::SceneObject>(), {}, nullptr);
        }
        const Engine::Ref<Waiting> indicator = Engine::New<Waiting>(s_assetBundle, s_resName, "", true, true);
        // The callback and the settings are in place before show(), so that content arriving
        // during that call is not missed.
        indicator->AddNotifyLoadedCB([] { OnLoaded(); });
        indicator->SetisBlurBackGround(false);
        indicator->SetisAlphaMask(false);
        indicator->SetAlphaMask(0);
        // OnLoaded finds the indicator through this reference, so it is set before show().
        waiting = indicator;
        indicator->show();
    }
    // Each request has a time-out of its own: a closure is a timer of its own.
    Node()->ScheduleOnce(ZqAction::CCTimer::Selector([](float) { TimeOut(); }), duration);
}

void Waiting::TimeOut() {
    Diagnostic::Level_Log("Waiting :: overtimeCallback showCount= {0}", {Engine::Value(showCount)});
    if (overtimeCallback) {
        // What the action throws must not leave the modal indicator up.
        try {
            overtimeCallback();
        } catch (const std::exception& error) {
            Engine::LuaException::Show(error);
            Log::Error(std::string("Waiting :: overtimeCallback failed: ") + error.what());
        }
    }
    // A time-out ends one request only: with two requests open, the first one brings the count
    // from 2 to 1 and the indicator stays.
    NotifyDispose();
}

void Waiting::NotifyDispose() {
    // The count never drops below zero, so a surplus call does not swallow the next request.
    if (showCount > 0) {
        --showCount;
    }
    Diagnostic::Level_Log("Waiting :: NotifyDispose, showCount= {0}", {Engine::Value(showCount)});
    if (showCount <= 0) {
        ForceDispose();
    }
}

void Waiting::ForceDispose() {
    const Engine::Ref<Waiting> indicator = waiting.Lock();
    if (!indicator) {
        // An indicator that something else already removed leaves its requests behind: forget them too, or
        // the indicator would never be shown again.
        if (showCount > 0) {
            showCount = 0;
            CancelTimeOuts();
        }
        return;
    }
    Diagnostic::Level_Log("Waiting :: NotifyDispose, ForceDispose", {});
    showCount = 0;
    // The shared state is reset before Dispose, so that a call to ForceDispose from inside it
    // finds no indicator and returns.
    waiting = nullptr;
    CancelTimeOuts();
    indicator->Dispose();
}

void Waiting::CancelTimeOuts() {
    Node()->StopAllActions();
    Node()->UnscheduleAllSelectors();
}

void Waiting::OnLoaded() {
    const Engine::Ref<Waiting> indicator = waiting.Lock();
    const Engine::Ref<Engine::SceneObject> content = indicator ? indicator->templateObject.Lock() : nullptr;
    // The indicator may be gone by the time its content arrives; then there is nothing to reveal.
    if (!content) {
        return;
    }
    const Engine::Ref<ZqAction::CCNodeRGBA> node = Engine::New<ZqAction::CCNodeRGBA>();
    node->CombineGameObject(content);
    // Made transparent before the action starts, so that work finished within the delay never
    // shows the indicator.
    node->SetOpacity(0);
    node->RunAction(Engine::New<ZqAction::CCSequence>(
        Engine::New<ZqAction::CCDelayTime>(delayShowTime),
        Engine::New<ZqAction::CCEaseCubicOut>(Engine::New<ZqAction::CCFadeTo>(0, 255))));
}

} // namespace ZqFrame
