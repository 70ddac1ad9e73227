/*
 * Gives row tools access to their row's scene object and runs the timed measurement of the
 * capturing ones. A click on the test button starts a routine that fetches a render texture once,
 * calls doTestStep on successive frames and finally shows the average. The texture is borrowed
 * from the temporary pool, stays on the button between runs and is given back at teardown.
 */
#include "debug/profiler/node_item_base.h"

#include "canvas/image.h"
#include "debug/profiler/profiler_tree_node.h"
#include "host/screen.h"
#include "runtime/format.h"
#include "scene/routine.h"

namespace ZqFrame::Extensions::GameDebug {
namespace {

constexpr int DepthBits = 24;

std::string Milliseconds(float value) {
    return Engine::FormatValue(value, "N3");
}

} // namespace

Engine::Ref<Engine::SceneObject> NodeItemBase::NodeObject() const {
    const Engine::Ref<ProfilerTreeNode> row = _node.Lock();
    return row ? row->node.Lock() : nullptr;
}

void NodeItemCap::doTest() {
    // Without this a second click would leave two routines writing to the same text.
    if (_testing) {
        StopRoutine(_testing);
    }
    _testing = StartRoutine(Test());
}

Engine::Ref<Engine::RenderTexture> NodeItemCap::getTexture(const Engine::Ref<Engine::Button>& button) {
    const Engine::Ref<Engine::Graphic> target = button ? button->TargetGraphic() : nullptr;
    const Engine::Ref<Engine::RawImage> image = target ? target.As<Engine::RawImage>() : nullptr;
    if (image) {
        if (const Engine::Ref<Engine::RenderTexture> shown =
                image->GetTexture().As<Engine::RenderTexture>()) {
            // A render texture already on the button is reused as it is, even if the screen size
            // has changed since.
            return shown;
        }
    }
    // Gives back the previous loan first, so that at most one texture is held at a time.
    Engine::RenderTexture::ReleaseTemporary(_lent);
    _lent = Engine::RenderTexture::GetTemporary(Engine::Screen::Width(), Engine::Screen::Height(), DepthBits);
    if (image) {
        image->SetTexture(_lent);
    }
    return _lent;
}

Engine::Steps NodeItemCap::Test() {
    const Engine::Ref<Engine::RenderTexture> target = getTexture(btn_test.Lock());
    float total = 0;
    for (int step = 0; step < Steps; ++step) {
        // A node that has gone counts as 0 but still as a step: four steps of 5 ms followed by six
        // without a node average 20 / 10 = 2 ms.
        const float value = NodeObject() ? doTestStep(target) : 0.0f;
        if (const Engine::Ref<Engine::Text> text = txt_test.Lock()) {
            text->SetText(Milliseconds(value));
        }
        total += value;
        co_yield Engine::NextFrame;
    }
    if (const Engine::Ref<Engine::Text> text = txt_test.Lock()) {
        text->SetText(Milliseconds(total / Steps));
    }
}

void NodeItemCap::OnFirstFrame() {
    NodeItemBase::OnFirstFrame();
    if (const Engine::Ref<Engine::Button> button = btn_test.Lock()) {
        button->OnClick().AddListener(Engine::Action(this, &NodeItemCap::doTest));
    }
}

void NodeItemCap::OnTeardown() {
    if (const Engine::Ref<Engine::Button> button = btn_test.Lock()) {
        if (const Engine::Ref<Engine::Graphic> target = button->TargetGraphic()) {
            if (const Engine::Ref<Engine::RawImage> image = target.As<Engine::RawImage>()) {
                // The image lets go of the borrowed texture before it returns to the pool, where
                // it may be lent again; a texture from elsewhere stays.
                if (image->GetTexture() == _lent) {
                    image->SetTexture(nullptr);
                }
            }
        }
    }
    Engine::RenderTexture::ReleaseTemporary(_lent);
    _lent = nullptr;
    NodeItemBase::OnTeardown();
}

} // namespace ZqFrame::Extensions::GameDebug
