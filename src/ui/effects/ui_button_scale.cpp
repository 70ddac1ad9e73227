/*
 * Hooks a pointer listener up to two tweens: a press scales down from the rest scale, a release
 * eases back to it.
 */
#include "ui/effects/ui_button_scale.h"

#include "actions/eases/cc_curve_eases.h"
#include "actions/interval/cc_scale.h"
#include "scene/scene_object.h"

void UIButtonScale::OnFirstFrame() {
    Behaviour::OnFirstFrame();
    const Engine::Ref<ZqFrame::PointerDownUpListener> listener =
        sceneObject().GetOrAddComponent<ZqFrame::PointerDownUpListener>();
    pointer = listener;
    if (!target) {
        target = GetComponent<Engine::RectTransform>();
    }
    tweenScale->CombineGameObject(Engine::Ref<Engine::SceneObject>(&sceneObject()));
    if (const Engine::Ref<Engine::RectTransform> rect = target.Lock()) {
        orgScale = rect->LocalScale().x;
    }
    listener->pointerDownAction = ZqFrame::PointerObjectAction(this, &UIButtonScale::OnPointerDown);
    listener->pointerUpAction = ZqFrame::PointerObjectAction(this, &UIButtonScale::OnPointerUp);
}

void UIButtonScale::OnPointerDown(Engine::Ref<Engine::SceneObject> /*object*/) {
    // The rest scale is read again only at the first press. A later press may find the target
    // still shrunk: reading 0.9 as the rest scale would shrink it to 0.81, and the release would
    // no longer reach 1.
    if (!hasPress) {
        hasPress = true;
        if (const Engine::Ref<Engine::RectTransform> rect = target.Lock()) {
            orgScale = rect->LocalScale().x;
        }
    }
    // A release tween may still be running and would pull against this one.
    tweenScale->StopAllActions();
    tweenScale->RunAction(Engine::New<ZqAction::CCScaleTo>(PressTime, orgScale * PressedScale));
}

void UIButtonScale::OnPointerUp(Engine::Ref<Engine::SceneObject> /*object*/) {
    // Without a press there is nothing to undo.
    if (!hasPress) {
        return;
    }
    tweenScale->StopAllActions();
    tweenScale->RunAction(
        Engine::New<ZqAction::CCEaseExponentialOut>(Engine::New<ZqAction::CCScaleTo>(PressTime, orgScale)));
}
