/*
 * Fills the `Prompts` hook table during static initialization, so code that knows just the service
 * header can open, find and close dialogs and drive the busy indicator. Text dialogs can carry a
 * name from their request, and the query and close hooks look dialogs up by name on the system
 * stack.
 */
#include "core/services/prompts.h"

#include "ui/popups/dialog_utils.h"
#include "ui/popups/pop_manager.h"
#include "ui/popups/waiting.h"

namespace ZqFrame {
namespace {

void ShowTextDialog(const Prompts::TextDialog& request) {
    const Engine::Ref<Dialog> dialog =
        DefaultDialogUtils::ShowTxtDialog(request.text, request.mode, request.confirm, request.cancel,
                                          request.isSystemDialog, request.isBlurBg, request.onlyConfirm);
    if (dialog && !request.name.empty()) {
        dialog->SetName(request.name);
    }
}

Engine::Ref<PopLayout> FindSystemDialog(const std::string& name) {
    // `StackFor` is itself a callable that may be unset. A missing hook or stack ends as null,
    // which reads as "no dialog" and makes closing do nothing.
    const Engine::Ref<PopManager> stack = PopLayout::StackFor ? PopLayout::StackFor(true) : nullptr;
    return stack ? stack->FindFirstPopLayoutByName(name) : nullptr;
}

/// The floors below show their dialogs and the busy indicator through these.
[[maybe_unused]] const bool promptsAreShown =
    (Prompts::hooks = {
         .showTextDialog = &ShowTextDialog,
         .hasSystemDialog = [](const std::string& name) { return bool(FindSystemDialog(name)); },
         .closeSystemDialog =
             [](const std::string& name) {
                 if (const Engine::Ref<PopLayout> dialog = FindSystemDialog(name)) {
                     dialog->Dispose();
                 }
             },
         .showBusy = &Waiting::NotifyShow,
         .hideBusy = &Waiting::NotifyDispose,
     },
     true);

} // namespace
} // namespace ZqFrame
