/*
 * Builds on PopLayout's load and dispose cycle to fill a template's text and buttons and to run
 * one listener per button. Text given before the template loads waits in text_WaitToSet;
 * NotifyLoaded applies it and arranges the buttons by only_confirm. A button command disposes the
 * dialog first and calls its listener afterwards.
 */
#include "ui/popups/dialog.h"

#include "actions/composite/cc_sequence.h"
#include "actions/composite/cc_timing_actions.h"
#include "actions/instant/cc_call_func.h"
#include "actions/nodes/cc_node.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "canvas/text_mesh.h"
#include "scene/scene_object.h"
#include "ui/base/game_object_list.h"

namespace ZqFrame {
namespace {

Engine::Ref<GameObjectList> ListOf(const PopLayout& layout) {
    const Engine::Ref<Engine::SceneObject> content = layout.templateObject.Lock();
    return content ? content->GetComponent<GameObjectList>() : nullptr;
}

} // namespace

Dialog::Dialog(std::string assetBundle, std::string resName, std::string name, bool mode, bool onlyConfirm)
    : PopLayout(std::move(assetBundle), std::move(resName), std::move(name), mode, false),
      only_confirm(onlyConfirm) {
    // The parameter has been moved from by now, so the name is read from the member that the base
    // constructor filled.
    UIPanel::RunsWithoutScript(this->resName);
}

std::span<const ZqPlugins::CmdAttribute> Dialog::CommandMarks() const {
    static const ZqPlugins::CmdAttribute marks[] = {{"confirm", "confirm"}, {"cancel", "cancel"}};
    return marks;
}

void Dialog::confirm() {
    // A second click before its buttons are gone must not run the action again.
    if (IsDisposed()) {
        return;
    }
    // Dispose takes the dialog off its stack, which may drop the last reference; this one keeps
    // the listener member readable afterwards. An exception leaving Dispose skips the listener.
    const Engine::Ref<Dialog> keepAlive(this);
    Dispose();
    if (confirmListener) {
        confirmListener();
    }
}

void Dialog::cancel() {
    if (IsDisposed()) {
        return;
    }
    const Engine::Ref<Dialog> keepAlive(this);
    Dispose();
    if (cancelListener) {
        cancelListener();
    }
}

void Dialog::setText(const std::string& text) {
    if (IsInited()) {
        setTextOnGameObject(text);
    } else {
        text_WaitToSet = text;
    }
}

void Dialog::setTextOnGameObject(const std::string& text) {
    const Engine::Ref<GameObjectList> list = ListOf(*this);
    if (!list) {
        return;
    }
    const Engine::Ref<Engine::SceneObject> content = list->Find("content");
    if (!content) {
        return;
    }
    if (const Engine::Ref<Engine::Text> label = content->GetComponent<Engine::Text>()) {
        if (label->GetText() != text) {
            label->SetText(text);
        }
    } else if (const Engine::Ref<Engine::TextMesh> mesh = content->GetComponent<Engine::TextMesh>();
               mesh && mesh->GetText() != text) {
        mesh->SetText(text);
    }
    // The content's size is read ContentSettleSeconds (0.02) after the text change, not right
    // here. A size delta of 200 in y then puts the content at y = -200, with x kept. Through the
    // weak reference the content may be destroyed in between, and the step then does nothing.
    const Engine::Ref<ZqAction::CCNode> node = Engine::New<ZqAction::CCNode>();
    node->CombineGameObject(Engine::Ref<Engine::SceneObject>(list->sceneObject()));
    const Engine::Weak<Engine::SceneObject> moved(content);
    node->RunAction(Engine::New<ZqAction::CCSequence>(
        Engine::New<ZqAction::CCDelayTime>(ContentSettleSeconds),
        Engine::New<ZqAction::CCCallFunc>(Engine::Action([moved] {
            const Engine::Ref<Engine::SceneObject> held = moved.Lock();
            const auto rect = held ? held->GetComponent<Engine::RectTransform>() : nullptr;
            if (rect) {
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, -rect->SizeDelta().y});
            }
        }))));
}

void Dialog::NotifyLoaded() {
    PopLayout::NotifyLoaded();
    if (text_WaitToSet) {
        // The base call has run the loaded callbacks by now. The pending text leaves the field as
        // it is applied.
        setTextOnGameObject(*std::exchange(text_WaitToSet, std::nullopt));
    }
    const Engine::Ref<GameObjectList> list = ListOf(*this);
    if (!list) {
        return;
    }
    if (const Engine::Ref<Engine::SceneObject> ok = list->Find("confirm")) {
        ok->SetActive(true);
        const Engine::Vector3 place = ok->transform().LocalPosition();
        // Confirm sits at x = 0 when alone and at -130 beside cancel; y and z stay as they were.
        ok->transform().SetLocalPosition({only_confirm ? 0 : TwoButtonConfirmX, place.y, place.z});
    }
    if (const Engine::Ref<Engine::SceneObject> no = list->Find("cancel")) {
        no->SetActive(!only_confirm);
    }
}

} // namespace ZqFrame
