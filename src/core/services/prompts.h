#pragma once

#include "runtime/delegate.h"

#include <string>

namespace ZqFrame {

/// What the floors below the UI show the player: text dialogs and the busy indicator. The UI sets the hooks
/// when the program starts; while one is unset its request shows nothing.
class Prompts {
public:
    struct TextDialog {
        std::string text;
        bool mode = true;
        Engine::Action confirm;
        Engine::Action cancel;
        /// In the application-wide stack rather than the current stage's.
        bool isSystemDialog = true;
        bool isBlurBg = false;
        bool onlyConfirm = false;
        /// The name that finds the dialog again; empty for none.
        std::string name;
    };

    struct Hooks {
        void (*showTextDialog)(const TextDialog& dialog);
        bool (*hasSystemDialog)(const std::string& name);
        void (*closeSystemDialog)(const std::string& name);
        void (*showBusy)(float delay, float timeOut);
        void (*hideBusy)();
    };
    /// Unset until the floor that provides them starts.
    static inline Hooks hooks{};

    static void ShowTextDialog(const TextDialog& dialog) {
        if (hooks.showTextDialog) {
            hooks.showTextDialog(dialog);
        }
    }
    /// Whether the application-wide stack shows a dialog of that name.
    static bool HasSystemDialog(const std::string& name) {
        return hooks.hasSystemDialog && hooks.hasSystemDialog(name);
    }
    /// Closes the first dialog of that name in the application-wide stack.
    static void CloseSystemDialog(const std::string& name) {
        if (hooks.closeSystemDialog) {
            hooks.closeSystemDialog(name);
        }
    }
    /// Shows the busy indicator after `delay` seconds, for at most `timeOut`; each show wants its hide.
    static void ShowBusy(float delay, float timeOut) {
        if (hooks.showBusy) {
            hooks.showBusy(delay, timeOut);
        }
    }
    static void HideBusy() {
        if (hooks.hideBusy) {
            hooks.hideBusy();
        }
    }
};

} // namespace ZqFrame
