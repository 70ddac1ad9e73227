#pragma once

#include "ui/popups/dialog.h"

namespace ZqFrame {

/// The builders of the common dialogs. Called off the main thread they show the dialog in the next
/// main-thread pass and answer none.
class ZQ_CLASS DialogUtils {
public:
    static inline const std::string DialogBundle = "prefab/common/dialog_confirm_cancel_ui.vexpak";
    static inline const std::string DialogName = "Dialog_Confirm_Cancel_UI";
    static inline const std::string BigDialogBundle = "prefab/common/dialog_confirm_cancel_bigui.vexpak";
    static inline const std::string BigDialogName = "Dialog_Confirm_Cancel_BigUI";

    static Engine::Ref<Dialog>
    ShowTxtDialogCustom(const std::string& txt, bool mode, const Engine::Action& confirmCallBack,
                        const std::string& comfirmText, const Engine::Action& cancelCallBack,
                        const std::string& cancelText, bool isSystemDialog, bool isBlurBg);
    static Engine::Ref<Dialog> ShowTxtDialog(const std::string& txt, bool mode,
                                             const Engine::Action& confirmCallBack,
                                             const Engine::Action& cancelCallBack, bool isSystemDialog,
                                             bool isBlurBg);
    static Engine::Ref<Dialog> ShowConfirmDialog(const std::string& txt, bool mode,
                                                 const Engine::Action& confirmCallBack, bool isSystemDialog,
                                                 bool isBlurBg);
    static Engine::Ref<Dialog> ShowConfirmBigDialog(const std::string& txt, bool mode,
                                                    const Engine::Action& confirmCallBack,
                                                    bool isSystemDialog, bool isBlurBg);
    static void ShowDialog(const std::string& assetBundle, const std::string& assetBundleName, bool mode,
                           const Engine::Action& confirmCallBack, const Engine::Action& cancelCallBack,
                           bool isSystemDialog);
    /// On the main thread.
    static Engine::Ref<PopLayout> ShowTimePanel();
    /// Labels the buttons; an empty text leaves its button's label.
    static void setDlgBtnText(const Engine::Ref<Dialog>& dialog, const std::string& comfirmText,
                              const std::string& cancelText);

private:
    struct Request {
        std::string bundle;
        std::string name;
        bool onlyConfirm = false;
        std::optional<std::string> text;
        bool mode = true;
        Engine::Action confirm;
        Engine::Action cancel;
        bool isSystemDialog = false;
        std::optional<bool> blur;
        std::string confirmText;
        std::string cancelText;
    };

    static Engine::Ref<Dialog> Build(Request request);
};

/// The fallback text dialog, whose template can be replaced at start-up. It is made at once on any thread.
class ZQ_CLASS DefaultDialogUtils {
public:
    static inline std::string DefaultDialog_assetBundle = DialogUtils::DialogBundle;
    static inline std::string DefaultDialog_resName = DialogUtils::DialogName;

    static void InitDefaultDialogUI(std::string assetBundle, std::string resName);
    /// None, with an error, while either path is unset.
    static Engine::Ref<Dialog> ShowTxtDialog(const std::string& txt, bool mode,
                                             const Engine::Action& confirmCallBack,
                                             const Engine::Action& cancelCallBack, bool isSystemDialog,
                                             bool isBlurBg, bool only_confirm);
    /// Shows a system dialog once the application's pop-up stack has its root, checking every frame.
    static Engine::Steps DelayShowDialog(Engine::Ref<Dialog> dialog);
};

} // namespace ZqFrame
