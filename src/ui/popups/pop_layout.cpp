#include "ui/popups/pop_layout.h"

#include "ui/popups/pop_manager.h"

namespace ZqFrame {

void PopLayoutHolder::SetPopLayout(const Engine::Ref<PopLayout>& layout) {
    _layout = layout;
}

Engine::Ref<PopLayout> PopLayoutHolder::GetPopLayout() const {
    return _layout.Lock();
}

PopLayout::PopLayout(bool mode, bool isSystemDialog) {
    init(mode, isSystemDialog);
}

PopLayout::PopLayout(std::string assetBundle, std::string resName, std::string name, bool mode,
                     bool isSystemDialog)
    : assetBundle(std::move(assetBundle)), resName(std::move(resName)), _name(std::move(name)) {
    init(mode, isSystemDialog);
}

void PopLayout::init(bool mode, bool isSystemDialog) {
    this->mode = mode;
    _isSystemDialog = isSystemDialog;
    _depth = 0;
    _isInited = false;
    _hideWhenNewDialog = true;
    _alphaMask = 0.6f;
    _isBlurBackGround = true;
    _isAlphaMask = true;
    if (_name.empty()) {
        _name = resName;
    }
}

void PopLayout::OnFakeHide() {
    if (_isFakeHide) {
        return;
    }
    if (const Engine::Ref<UIPanel> panel = _uiPanel.Lock()) {
        panel->Hide();
    }
    _isFakeHide = true;
}

void PopLayout::OnFakeShow() {
    if (!_isFakeHide) {
        return;
    }
    if (const Engine::Ref<UIPanel> panel = _uiPanel.Lock()) {
        panel->Show();
    }
    _isFakeHide = false;
}

} // namespace ZqFrame
