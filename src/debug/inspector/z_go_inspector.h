#pragma once

#include "canvas/button.h"
#include "canvas/rect_transform.h"
#include "canvas/text.h"
#include "scene/behaviour.h"

class ZComponentDrawer;

/// A window that shows every component of one scene object, each as a block of its values.
class ZQ_CLASS ZGoInspector : public Engine::ScriptBehaviour {
public:
    Engine::Weak<Engine::Button> btnClose;
    /// Holds the component blocks.
    Engine::Weak<Engine::RectTransform> mainContent;
    /// Carries a `ZComponentDrawer`.
    Engine::Weak<ZComponentDrawer> componentDrawer;
    Engine::Weak<Engine::Text> titleName;

    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> viewGo() const { return _viewGo.Lock(); }

    void SetData(const Engine::Ref<Engine::SceneObject>& go);
    /// A new block under `parent`.
    Engine::Ref<ZComponentDrawer> GetComponentDrawer(const Engine::Ref<Engine::Transform>& parent);

protected:
    void OnFirstFrame() override;

private:
    void Close();

    Engine::Weak<Engine::SceneObject> _viewGo;
};
