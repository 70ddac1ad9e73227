/*
 * Turns the arguments of the dialog helpers into a configured Dialog and shows it through the
 * pop-up stack. The DialogUtils text and confirm helpers and ShowDialog funnel into Build, which
 * does the whole job on the main thread and has a result only when called there.
 * DefaultDialogUtils builds its dialog on the calling thread from two configurable template names
 * and leaves just the text and the showing to the main thread. Its system dialogs wait in
 * DelayShowDialog while the application-wide stack has no root.
 */
#include "ui/popups/dialog_utils.h"

#include "canvas/text.h"
#include "core/log/log.h"
#include "core/system/system_manager.h"
#include "runtime/main_thread.h"
#include "scene/scene_object.h"
#include "ui/base/game_object_list.h"
#include "ui/popups/pop_manager.h"

namespace ZqFrame {
namespace {

/// Runs the step now on the main thread, else in the next main-thread pass.
bool RunOnMainThread(const Engine::Action& step) {
    // True means the step has finished. False means it was queued, or not run at all when there is
    // no SystemManager, so a result it would write can't be read yet.
    if (Engine::MainThread::IsCurrent()) {
        step();
        return true;
    }
    if (const Engine::Ref<SystemManager> system = SystemManager::getInstance()) {
        system->AddTaskInMainThread(step);
    }
    return false;
}

void SetLabel(const Engine::Ref<GameObjectList>& list, const std::string& button, const std::string& text) {
    const Engine::Ref<Engine::SceneObject> object = text.empty() ? nullptr : list->Find(button);
    if (const Engine::Ref<Engine::Text> label =
            object ? object->GetComponentInChildren<Engine::Text>(true) : nullptr) {
        label->SetText(text);
    }
}

/// Whether the application-wide pop-up stack can take a dialog yet.
bool HasSystemRoot() {
    // StackFor is a hook that may be unset, and a stack may exist before its root; both count as
    // not ready.
    const Engine::Ref<PopManager> stack = PopLayout::StackFor ? PopLayout::StackFor(true) : nullptr;
    return stack && stack->PopRoot();
}

} // namespace

Engine::Ref<Dialog> DialogUtils::Build(Request request) {
    // The queued step can outlive this call, so the request is captured by value and the result
    // slot through a shared pointer. When the step did not run here, null is returned without
    // looking at the slot.
    const auto made = std::make_shared<Engine::Ref<Dialog>>();
    const bool now = RunOnMainThread([request, made] {
        const Engine::Ref<Dialog> dialog =
            Engine::New<Dialog>(request.bundle, request.name, "", true, request.onlyConfirm);
        dialog->mode = request.mode;
        dialog->confirmListener = request.confirm;
        dialog->cancelListener = request.cancel;
        if (request.text) {
            dialog->setText(*request.text);
        }
        dialog->SetIsSystemDialog(request.isSystemDialog);
        if (request.blur) {
            dialog->SetisBlurBackGround(*request.blur);
        }
        if (!request.confirmText.empty() || !request.cancelText.empty()) {
            // The callback is stored in the dialog itself, so a strong reference here would form a
            // cycle that lasts until the callbacks are cleared. Registered before show, it is in
            // place even if the template loads during that call.
            const Engine::Weak<Dialog> weak(dialog);
            dialog->AddNotifyLoadedCB([weak, request] {
                DialogUtils::setDlgBtnText(weak.Lock(), request.confirmText, request.cancelText);
            });
        }
        dialog->show();
        *made = dialog;
    });
    return now ? *made : nullptr;
}

Engine::Ref<Dialog>
DialogUtils::ShowTxtDialogCustom(const std::string& txt, bool mode, const Engine::Action& confirmCallBack,
                                 const std::string& comfirmText, const Engine::Action& cancelCallBack,
                                 const std::string& cancelText, bool isSystemDialog, bool isBlurBg) {
    return Build({DialogBundle, DialogName, false, txt, mode, confirmCallBack, cancelCallBack, isSystemDialog,
                  isBlurBg, comfirmText, cancelText});
}

Engine::Ref<Dialog> DialogUtils::ShowTxtDialog(const std::string& txt, bool mode,
                                               const Engine::Action& confirmCallBack,
                                               const Engine::Action& cancelCallBack, bool isSystemDialog,
                                               bool isBlurBg) {
    // Empty button texts make Build skip the label callback, so the template's own labels remain.
    return Build({DialogBundle,
                  DialogName,
                  false,
                  txt,
                  mode,
                  confirmCallBack,
                  cancelCallBack,
                  isSystemDialog,
                  isBlurBg,
                  {},
                  {}});
}

Engine::Ref<Dialog> DialogUtils::ShowConfirmDialog(const std::string& txt, bool mode,
                                                   const Engine::Action& confirmCallBack, bool isSystemDialog,
                                                   bool isBlurBg) {
    return Build(
        {DialogBundle, DialogName, true, txt, mode, confirmCallBack, {}, isSystemDialog, isBlurBg, {}, {}});
}

Engine::Ref<Dialog> DialogUtils::ShowConfirmBigDialog(const std::string& txt, bool mode,
                                                      const Engine::Action& confirmCallBack,
                                                      bool isSystemDialog, bool isBlurBg) {
    return Build({BigDialogBundle,
                  BigDialogName,
                  true,
                  txt,
                  mode,
                  confirmCallBack,
                  {},
                  isSystemDialog,
                  isBlurBg,
                  {},
                  {}});
}

void DialogUtils::ShowDialog(const std::string& assetBundle, const std::string& assetBundleName, bool mode,
                             const Engine::Action& confirmCallBack, const Engine::Action& cancelCallBack,
                             bool isSystemDialog) {
    // Without a text or a blur value, Build leaves the template's text alone and the layout keeps
    // the blur default set by its init. The built dialog is not handed back.
    Build({assetBundle,
           assetBundleName,
           false,
           std::nullopt,
           mode,
           confirmCallBack,
           cancelCallBack,
           isSystemDialog,
           std::nullopt,
           {},
           {}});
}

Engine::Ref<PopLayout> DialogUtils::ShowTimePanel() {
    // This does not go through RunOnMainThread, so the layout is built and shown on the calling
    // thread. The empty name makes the layout fall back to its resource name, "timeloading".
    const Engine::Ref<PopLayout> layout =
        Engine::New<PopLayout>("prefab/ui/timeloading", "timeloading", "", true, false);
    layout->show();
    return layout;
}

void DialogUtils::setDlgBtnText(const Engine::Ref<Dialog>& dialog, const std::string& comfirmText,
                                const std::string& cancelText) {
    const Engine::Ref<Engine::SceneObject> content = dialog ? dialog->templateObject.Lock() : nullptr;
    const Engine::Ref<GameObjectList> list = content ? content->GetComponent<GameObjectList>() : nullptr;
    if (!list) {
        return;
    }
    SetLabel(list, "confirm", comfirmText);
    SetLabel(list, "cancel", cancelText);
}

void DefaultDialogUtils::InitDefaultDialogUI(std::string assetBundle, std::string resName) {
    // Dialogs take their own copies of both names, so a change here affects those built later.
    DefaultDialog_assetBundle = std::move(assetBundle);
    DefaultDialog_resName = std::move(resName);
}

Engine::Ref<Dialog> DefaultDialogUtils::ShowTxtDialog(const std::string& txt, bool mode,
                                                      const Engine::Action& confirmCallBack,
                                                      const Engine::Action& cancelCallBack,
                                                      bool isSystemDialog, bool isBlurBg, bool only_confirm) {
    if (DefaultDialog_assetBundle.empty() || DefaultDialog_resName.empty()) {
        Log::Error("DefaultDialogUtils.ShowTxtDialog assetBundle:" + DefaultDialog_assetBundle +
                   " resName:" + DefaultDialog_resName);
        return nullptr;
    }
    const Engine::Ref<Dialog> dialog =
        Engine::New<Dialog>(DefaultDialog_assetBundle, DefaultDialog_resName, "", true, only_confirm);
    dialog->mode = mode;
    dialog->confirmListener = confirmCallBack;
    dialog->cancelListener = cancelCallBack;
    dialog->SetIsSystemDialog(isSystemDialog);
    if (isSystemDialog) {
        dialog->priority = 0;
    }
    dialog->SetisBlurBackGround(isBlurBg);
    dialog->SetHideWhenNewDialog(false);
    // The listeners, flags and priority are set before this point, so a step queued from another
    // thread finds a configured dialog. The captured reference keeps it alive until then, even
    // when the caller drops the returned one.
    RunOnMainThread([dialog, txt] {
        dialog->setText(txt);
        if (!dialog->IsSystemDialog() || HasSystemRoot()) {
            dialog->show();
        } else if (const Engine::Ref<SystemManager> system = SystemManager::getInstance()) {
            system->StartRoutine(DelayShowDialog(dialog));
        }
    });
    return dialog;
}

// The dialog is taken by value, so the routine itself holds it across frames. With a root already
// present it is shown without yielding a frame.
Engine::Steps DefaultDialogUtils::DelayShowDialog(Engine::Ref<Dialog> dialog) {
    while (!HasSystemRoot()) {
        co_yield Engine::NextFrame;
    }
    if (dialog) {
        dialog->show();
    }
}

} // namespace ZqFrame
