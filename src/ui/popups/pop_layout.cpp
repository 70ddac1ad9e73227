/*
 * Takes a pop-up through loading, showing and disposal on a PopManager stack. show creates the
 * content through setContent when there is none, attaches it to the stack's root and registers the
 * layout. The content stays transparent until OnPanelLoaded has wired the commands, run the loaded
 * callbacks and told the stack. _isInited decides whether a new loaded callback queues or runs at
 * once. Dispose can arrive from inside a callback, so several steps check IsDisposed before going
 * on. The stack, panel, template and holder are reached through weak references that may have
 * expired.
 */
#include "ui/popups/pop_layout.h"

#include "canvas/canvas_group.h"
#include "canvas/rect_transform.h"
#include "core/config/build.h"
#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/utils/collections/transform_extension.h"
#include "lua/lua_exception.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "scene/scene_object.h"
#include "ui/base/panel_manager.h"
#include "ui/binding/cammand_binders.h"
#include "ui/popups/alpha_back_ground_util.h"
#include "ui/popups/dialog_utils.h"
#include "ui/popups/pop_layout_behaviour.h"
#include "ui/popups/pop_manager.h"

#include <exception>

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

// Called from the constructor bodies, after the names are stored, since an empty _name falls back
// to resName here.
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

namespace {

/// Asks the player to send the developers a picture of the screen, above the error that follows it.
constexpr std::string_view BrokenLayoutNotice = "恭喜你发现异常，请把本界面截图给开发";

void HideByCanvasGroup(Engine::SceneObject& object) {
    object.GetOrAddComponent<Engine::CanvasGroup>()->SetAlpha(0);
}

void ShowByCanvasGroup(Engine::SceneObject& object) {
    // Removing the whole group undoes the alpha of 0; without a group there is nothing to undo.
    if (const Engine::Ref<Engine::CanvasGroup> group = object.GetComponent<Engine::CanvasGroup>()) {
        Engine::DestroyImmediate(group);
    }
}

} // namespace

Engine::Ref<PopLayout> PopLayout::show(const Engine::Type& panelType, bool mode, bool isSystemDialog) {
    const Engine::Ref<PopLayout> layout = Engine::New<PopLayout>(mode, isSystemDialog);
    layout->setContent(panelType, nullptr, nullptr);
    layout->show();
    return layout;
}

void PopLayout::show() {
    if (StackFor) {
        show(StackFor(_isSystemDialog));
    }
}

void PopLayout::show(const Engine::Ref<PopManager>& stack) {
    // Content is made here on the first show, provided both names are set. A layout that got its
    // content through setContent beforehand skips this.
    if (!_uiPanel && !assetBundle.empty() && !resName.empty()) {
        setContent(Engine::TypeOf<UIPanel>(), Engine::New<PanelDescriptor>(assetBundle, resName, _name),
                   nullptr);
    }
    // A layout that a load error disposed already would stay in the stack for ever.
    if (IsDisposed()) {
        return;
    }
    _motherContainer = stack;
    const Engine::Ref<Engine::SceneObject> object = layoutObject.Lock();
    if (!stack || !object) {
        return;
    }
    const Engine::Ref<Engine::Transform> root = stack->PopRoot();
    // setContent may have placed the object under another stack's root, so it moves to the root of
    // the stack that shows it.
    if (root && object->ParentObject() != &root->sceneObject()) {
        object->transform().SetParent(root, false);
    }
    if (const Engine::Ref<Engine::RectTransform> rect = object->GetComponent<Engine::RectTransform>()) {
        ZqPlugins::TransformExtension::AnchorToCorners(rect);
    }
    stack->AddPopPanel(Engine::Ref<PopLayout>(this));
    Diagnostic::Level_Log("PopLayout[{0}] show", {Engine::Value(_name)});
}

// Builds an invisible host object, places it under a pop-up root and has PanelManager load the
// panel into it. Without a given stack the owner is looked up, with the application-wide one as
// fallback. A descriptor, when present, overwrites resName and _name.
Engine::Ref<UIPanel> PopLayout::setContent(const Engine::Type& panelType,
                                           const Engine::Ref<PanelDescriptor>& descriptor,
                                           const Engine::Ref<PopManager>& stack) {
    const Engine::Ref<Engine::SceneObject> shown = templateObject.Lock();
    Log::Info(Engine::Format("PopLayout setContent {0} fake hide {1} template {2}", _name, _isFakeHide,
                             shown ? (shown->ActiveSelf() ? "active" : "inactive") : "none"));
    Engine::Ref<PopManager> owner = stack;
    if (!owner && StackFor) {
        // Before the first stage, the content waits under the application's pop-up root.
        owner = StackFor(_isSystemDialog);
        owner = owner ? owner : StackFor(true);
    }
    const Engine::Ref<Engine::SceneObject> object =
        Engine::SceneObject::MakeDetached("[" + panelType.Name() + "] ");
    object->AddComponent<Engine::RectTransform>();
    const Engine::Ref<Engine::Transform> root = owner ? owner->PopRoot() : nullptr;
    object->EnterScene(root);
    layoutObject = object;
    HideByCanvasGroup(*object);
    if (descriptor) {
        resName = descriptor->Name;
        _name = descriptor->LuaName;
    }
    // The load callbacks hold the layout weakly, so a pending load does not keep it alive, and a
    // result that comes after its release is ignored.
    const Engine::Weak<PopLayout> self(this);
    const Engine::Ref<UIPanel> panel = PanelManager::ShowPanel(
        panelType, descriptor, object,
        PanelLoadedNotify([self](Engine::Ref<UIPanel> loaded, Engine::Ref<Engine::SceneObject> instance) {
            if (const Engine::Ref<PopLayout> layout = self.Lock()) {
                layout->OnPanelLoaded(loaded, instance);
            }
        }),
        Engine::Action([self] {
            if (const Engine::Ref<PopLayout> layout = self.Lock()) {
                layout->OnPanelLoadError();
            }
        }));
    // The error callback can run inside ShowPanel and dispose this layout, which then must not
    // take the panel.
    if (!IsDisposed()) {
        _uiPanel = panel;
    }
    return panel;
}

void PopLayout::OnPanelLoaded(const Engine::Ref<UIPanel>&, const Engine::Ref<Engine::SceneObject>& instance) {
    if (IsDisposed()) {
        return;
    }
    templateObject = instance;
    if (instance) {
        const Engine::Ref<PopLayoutHolder> holder = instance->AddComponent<PopLayoutHolder>();
        holder->SetPopLayout(Engine::Ref<PopLayout>(this));
        _holder = holder;
        const Engine::Ref<ZqPlugins::ICammandProvider> self(this);
        // The layout acts as command provider for the binders and the bridge in its template,
        // which is how a dialog's buttons reach its commands.
        for (const auto& binder : instance->GetComponentsInChildren<ZqPlugins::ZqCammandBinder>(true)) {
            binder->SetCmdProvider(self);
        }
        if (const auto bridge = instance->GetComponentInChildren<ZqPlugins::ZqCommandBridge>()) {
            bridge->SetCommandProvider(self);
        }
        ZqUIBehaviour::InitObjectProperty(Engine::Ref<Engine::Object>(this), instance);
    }
    // Set before NotifyLoaded, so a callback added from inside a loaded callback runs at once
    // instead of joining a list that was already copied.
    _isInited = true;
    NotifyLoaded();
    // A loaded callback may have disposed the layout, or a throwing one may have done so through
    // Guarded; the show callback and the reveal are then skipped.
    if (IsDisposed()) {
        return;
    }
    if (_onShowCB) {
        _onShowCB();
    }
    if (const Engine::Ref<PopManager> stack = _motherContainer.Lock()) {
        stack->HandPreDialogState();
    }
    // The reveal comes last, so the content is not seen before the callbacks have filled it.
    if (const Engine::Ref<Engine::SceneObject> object = layoutObject.Lock()) {
        ShowByCanvasGroup(*object);
    }
}

void PopLayout::OnPanelLoadError() {
    if (DisposeWhenLoadedError) {
        Dispose();
    }
}

// Runs a callback and turns a std::exception into a log entry and a false result. With
// DisposeWhenLoadedError set, the layout is disposed too, and outside release builds a big confirm
// dialog shows the report.
bool PopLayout::Guarded(const Engine::Action& callback, const std::string& operation) {
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        Engine::LuaException::Show(error);
        const std::string report = "PopLayout " + _name + operation + error.what();
        Log::Error(report);
        if (DisposeWhenLoadedError) {
            Dispose();
            if (Build::mode() != BuildMode::Release) {
                DialogUtils::ShowConfirmBigDialog(std::string(BrokenLayoutNotice) + "\n" + report, true, {},
                                                  true, true);
            }
        }
        return false;
    }
}

void PopLayout::AddNotifyLoadedCB(const Engine::Action& callback) {
    if (!callback) {
        return;
    }
    if (_isInited) {
        Guarded(callback, " AddNotifyLoadedCB cb() Exception:");
        return;
    }
    _loadedCallback.push_back(callback);
}

void PopLayout::NotifyLoaded() {
    // A callback can dispose the layout, which clears _loadedCallback; iterating over a copy keeps
    // the loop valid. The first callback that throws a std::exception ends the run.
    const std::vector<Engine::Action> callbacks = _loadedCallback;
    for (const Engine::Action& callback : callbacks) {
        if (callback && !Guarded(callback, " NotifyLoaded cb() Exception:")) {
            return;
        }
    }
}

void PopLayout::Dispose() {
    const Engine::Ref<PopLayout> keepAlive(this);
    // Done ahead of the disposed check, so a repeated call still asks the stack to remove the
    // layout. The stack may hold the last reference, hence keepAlive.
    if (const Engine::Ref<PopManager> stack = _motherContainer.Lock()) {
        stack->RemovePopPanel(keepAlive);
    }
    if (_disposing || IsDisposed()) {
        return;
    }
    // A dispose from inside the callbacks below finds the layout on its way out.
    _disposing = true;
    if (const Engine::Ref<UIPanel> panel = _uiPanel.Lock()) {
        panel->HasDisposed = true;
    }
    ExtendReleaseList::DisposeReleaseList(Engine::Ref<IReleaseList>(this));
    // A callback that throws still leaves the layout disposed; its error then goes on to the caller.
    std::exception_ptr failure;
    // Taking the callback out of its field first keeps it from being run a second time.
    if (const Engine::Action disposed = std::exchange(_disposeCallback, nullptr)) {
        try {
            disposed();
        } catch (const std::exception&) {
            failure = std::current_exception();
        }
    }
    _loadedCallback.clear();
    _onHideCB = nullptr;
    _onShowCB = nullptr;
    if (const Engine::Ref<PopLayoutHolder> holder = _holder.Lock()) {
        holder->_layout = nullptr;
        Engine::DestroyImmediate(holder);
    }
    _holder = nullptr;
    ZqObject::Dispose();
    Diagnostic::Level_Log("PopLayout[{0}] dispose", {Engine::Value(_name)});
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Engine::Ref<Engine::Component> PopLayout::AddScript(const Engine::Type& type) {
    const Engine::Ref<Engine::SceneObject> content = templateObject.Lock();
    // Scripts attach to the loaded template, so before the load, or once the template is
    // destroyed, the answer is null.
    if (!content) {
        return nullptr;
    }
    const Engine::Ref<Engine::Component> script = content->AddComponent(type);
    if (const auto behaviour = script.As<PopLayoutBehaviour>()) {
        behaviour->SetLayout(Engine::Ref<PopLayout>(this));
    }
    return script;
}

Engine::Ref<Engine::Component> PopLayout::GetScript(const Engine::Type& type) const {
    const Engine::Ref<Engine::SceneObject> content = templateObject.Lock();
    return content ? content->GetComponent(type) : nullptr;
}

void PopLayout::SetLayoutSiblingIndex(int index) {
    const Engine::Ref<PopManager> stack = _motherContainer.Lock();
    const Engine::Ref<Engine::SceneObject> blur = stack ? stack->BlurBG() : nullptr;
    const Engine::Ref<Engine::SceneObject> object = layoutObject.Lock();
    if (!blur || !object) {
        return;
    }
    const int blurIndex = blur->transform().GetSiblingIndex();
    // The place depends on where the blur background sits. For index 2, a blur at 1 gives place 3
    // and a blur at 3 gives place 2. With the blur itself at 2, the place is 3 if it is inactive
    // and 2 if it is active.
    int place = index;
    if (blurIndex < index || (blurIndex == index && !blur->ActiveSelf())) {
        place = index + 1;
    }
    object->transform().SetSiblingIndex(place);
}

void PopLayout::OnZOrderChanged(bool isTop) {
    const Engine::Ref<ZqFrameConfig> config = ZqFrameConfig::Instance();
    // The alpha background follows the top position: gaining it shows the background and losing it
    // hides it, provided the config selects this method and the layout has its mask turned on.
    if (!config || !config->IsNewAlphaBGMethod() || !_isAlphaMask) {
        return;
    }
    const Engine::Ref<PopLayout> self(this);
    if (isTop) {
        AlphaBackGroundUtil::ShowAlphaBG(self);
    } else {
        AlphaBackGroundUtil::HideAlphaBG(self);
    }
}

void PopLayout::OnFakeHide() {
    // The flag makes a second hide return early. It is set even when the panel is gone, and
    // OnFakeShow clears it in the same way.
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
