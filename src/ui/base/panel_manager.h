#pragma once

#include "ui/base/panel_descriptor.h"
#include "ui/base/ui_panel.h"

namespace ZqFrame {

/// The panels of one stage, under its UI root: one screen panel, drawn beneath the others, and any number of
/// panels beside it.
class ZQ_CLASS PanelManager final : public Engine::Object {
public:
    /// The parent of every panel object that the manager makes.
    ZQ_PROPERTY Engine::Ref<Engine::Transform> UIRoot() const { return _uiRoot.Lock(); }
    ZQ_PROPERTY Engine::Ref<UIPanel> ScreenPanel() const { return _ScreenPanel.Lock(); }

    void Initialize(const Engine::Ref<Engine::Transform>& root) { _uiRoot = root; }

    /// A panel of the type on the object, or on a new object stretched over the root when none is given,
    /// loading what the descriptor names.
    Engine::Ref<UIPanel> AddPanel(const Engine::Type& type, const Engine::Ref<PanelDescriptor>& descriptor,
                                  const Engine::Ref<Engine::SceneObject>& obj = nullptr);
    /// Takes the panel of the type on the object, or adds one, adds the notifications that are set, and
    /// loads what the descriptor names: nothing, with a load error, without a descriptor.
    static Engine::Ref<UIPanel> ShowPanel(const Engine::Type& type,
                                          const Engine::Ref<PanelDescriptor>& descriptor,
                                          const Engine::Ref<Engine::SceneObject>& obj,
                                          const PanelLoadedNotify& loadedNotify = {},
                                          const Engine::Action& loadedErrorNotify = {});
    /// Destroys the screen panel's object and puts a new screen panel first under the root.
    Engine::Ref<UIPanel> ShowScreenPanel(const Engine::Type& type,
                                         const Engine::Ref<PanelDescriptor>& descriptor);
    /// Destroys everything under the root.
    void ClearAllPanel();

    template <class T>
    Engine::Ref<T> AddPanel(const Engine::Ref<PanelDescriptor>& descriptor,
                            const Engine::Ref<Engine::SceneObject>& obj = nullptr) {
        return AddPanel(Engine::TypeOf<T>(), descriptor, obj).template As<T>();
    }
    template <class T>
    Engine::Ref<T> ShowScreenPanel(const Engine::Ref<PanelDescriptor>& descriptor) {
        return ShowScreenPanel(Engine::TypeOf<T>(), descriptor).template As<T>();
    }

private:
    Engine::Weak<Engine::Transform> _uiRoot;
    Engine::Weak<UIPanel> _ScreenPanel;
};

} // namespace ZqFrame
