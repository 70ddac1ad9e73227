#pragma once

#include "canvas/button.h"
#include "canvas/text.h"
#include "render/render_texture.h"
#include "scene/behaviour.h"

namespace ZqFrame::Extensions::GameDebug {

class ProfilerTreeNode;

/// A small tool on a row of the scene tree, acting on the row's scene object and what lies below it.
class ZQ_CLASS NodeItemBase : public Engine::ScriptBehaviour {
public:
    /// The row it belongs to.
    Engine::Weak<ProfilerTreeNode> _node;

    /// Whether the tool applies to the node.
    virtual bool checkEnable(const Engine::Ref<Engine::SceneObject>& /*nodeObj*/) { return true; }
    void initHierarchyNode(const Engine::Ref<ProfilerTreeNode>& row) { _node = row; }

protected:
    /// The row's scene object, or none once it has gone.
    Engine::Ref<Engine::SceneObject> NodeObject() const;
};

/// A tool that measures the node ten times, a frame apart, and shows each result and their average in
/// milliseconds. Its button shows what the measurement drew.
class ZQ_CLASS NodeItemCap : public NodeItemBase {
public:
    static constexpr int Steps = 10;

    /// Its target graphic is a raw image.
    Engine::Weak<Engine::Button> btn_test;
    Engine::Weak<Engine::Text> txt_test;

    void doTest();
    /// The render texture that the button's raw image shows, given one of the screen's size when it has none.
    Engine::Ref<Engine::RenderTexture> getTexture(const Engine::Ref<Engine::Button>& button);
    /// One measurement in milliseconds.
    virtual float doTestStep(const Engine::Ref<Engine::RenderTexture>& rt) = 0;

protected:
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Steps Test();

    Engine::Ref<Engine::RenderTexture> _lent;
    Engine::RoutineHandle _testing;
};

} // namespace ZqFrame::Extensions::GameDebug
