/*
 * Fades nodeTime's opacity and makes the image take raycasts once the fade has ended. OnActivate
 * prepares the callback that RunFadeAction puts at the end of its sequence, so activation has to
 * come first.
 */
#include "ui/effects/ui_image_alpha_effect.h"

#include "actions/composite/cc_sequence.h"
#include "actions/eases/cc_curve_eases.h"
#include "actions/interval/cc_color_actions.h"
#include "canvas/image.h"
#include "scene/scene_object.h"

namespace ZqFrame {

void UIImageAlphaEffect::OnActivate() {
    Behaviour::OnActivate();
    nodeTime->CombineGameObject(Engine::Ref<Engine::SceneObject>(&sceneObject()));
    nodeTime->SetOpacity(_from);
    _actionEnd = ZqAction::CCCallFuncN::Callback(this, &UIImageAlphaEffect::ActionEnd);
}

void UIImageAlphaEffect::OnFirstFrame() {
    Behaviour::OnFirstFrame();
    if (isExuteInPrefab) {
        RunFadeAction();
    }
}

void UIImageAlphaEffect::OnTeardown() {
    nodeTime->StopAllActions();
    _actionEnd = nullptr;
    Behaviour::OnTeardown();
}

void UIImageAlphaEffect::RunFadeAction() {
    using namespace ZqAction;
    // The cubic ease starts slowly: halfway through the time, a fade from 0 to 255 is at about 32.
    const auto fade = Engine::New<CCEaseCubicIn>(Engine::New<CCFadeTo>(_time, _to));
    nodeTime->RunAction(Engine::New<CCSequence>(fade, Engine::New<CCCallFuncN>(_actionEnd)));
}

void UIImageAlphaEffect::StartFade(float time, std::uint8_t to, std::uint8_t from) {
    _time = time;
    _to = to;
    _from = from;
    // Keeps OnFirstFrame from starting a second fade if this call comes earlier.
    isExuteInPrefab = false;
    RunFadeAction();
}

void UIImageAlphaEffect::ActionEnd(const Engine::Ref<ZqAction::CCNode>& /*node*/) {
    if (IsDestroyed()) {
        return;
    }
    if (const Engine::Ref<Engine::Image> image = GetComponent<Engine::Image>()) {
        image->SetRaycastTarget(true);
    }
}

// Stopping also drops the callback at the end, so ActionEnd does not run for that fade.
void UIImageAlphaEffect::Destroy() {
    nodeTime->StopAllActions();
}

} // namespace ZqFrame
