#pragma once

#include "ui/popups/pop_layout.h"

namespace ZqFrame {

/// A text dialog with a confirm button and, unless it is confirm-only, a cancel button. Its template's
/// buttons run its commands "confirm" and "cancel", which dispose it and then run their action.
class ZQ_CLASS Dialog : public PopLayout {
public:
    static constexpr float TwoButtonConfirmX = -130;
    static constexpr float ContentSettleSeconds = 0.02f;

    ZQ_TRANSIENT Engine::Action confirmListener;
    ZQ_TRANSIENT Engine::Action cancelListener;
    bool only_confirm = false;

    Dialog(std::string assetBundle, std::string resName, std::string name, bool mode, bool onlyConfirm);

    void confirm();
    void cancel();
    /// Shown at once when the template has loaded, else when it loads; the last text given wins.
    void setText(const std::string& text);
    void setTextOnGameObject(const std::string& text);
    void NotifyLoaded() override;

    ZQ_NATIVE std::span<const ZqPlugins::CmdAttribute> CommandMarks() const override;

private:
    std::optional<std::string> text_WaitToSet;
};

} // namespace ZqFrame
