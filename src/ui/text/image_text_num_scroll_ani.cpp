/*
 * Hides the `ImageText` on its own object behind a fully transparent canvas group, waits in a
 * routine, then shows it and lets `Tick` write a rising number into it. The routine hands over
 * through `flag`, `num` and `startTime`, and `Tick` stays idle until `flag` is set.
 */
#include "ui/text/image_text_num_scroll_ani.h"

#include "canvas/canvas_group.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "scene/scene_object.h"
#include "scene/time.h"

namespace ZqFrame::Item {

void ImageTextNumScrollAni::setVisible(bool visible) {
    const Engine::Ref<ImageText> text = imgText.Lock();
    if (!text) {
        return;
    }
    Engine::SceneObject& object = text->sceneObject();
    const Engine::Ref<Engine::CanvasGroup> group = object.GetComponent<Engine::CanvasGroup>();
    if (visible) {
        if (group) {
            Engine::EngineObject::DestroyImmediate(group);
        }
    } else if (!group) {
        object.AddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    }
}

void ImageTextNumScrollAni::setImageTextValue(int n) {
    builder = std::to_string(n);
    const Engine::Ref<ImageText> text = imgText.Lock();
    if (text && builder != text->value) {
        text->SetValue(builder);
    }
}

Engine::Steps ImageTextNumScrollAni::delayTime() {
    co_yield Engine::WaitSeconds(delay);
    const Engine::Ref<ImageText> text = imgText.Lock();
    if (!text) {
        co_return;
    }
    setVisible(true);
    // Read after the wait, so a value set during the delay is the one counted to.
    const std::optional<int> parsed = Engine::ParseNumber<int>(text->value);
    flag = parsed.has_value();
    num = parsed.value_or(0);
    startTime = Engine::Time::RealtimeSinceStartup();
}

void ImageTextNumScrollAni::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    imgText = GetComponent<ImageText>();
    setVisible(false);
    StartRoutine(delayTime(), "delayTime");
}

void ImageTextNumScrollAni::Tick() {
    if (!flag || !imgText) {
        return;
    }
    const float elapsed = Engine::Time::RealtimeSinceStartup() - startTime;
    // With a duration of 2 and `num` at 120, half a second in shows 0.25 * 120 = 30. Past the end,
    // or with a duration of 0, `num` itself is written, free of float rounding.
    if (duration > 0 && elapsed <= duration) {
        setImageTextValue(Engine::TruncateTo(elapsed / duration * static_cast<float>(num)));
        return;
    }
    flag = false;
    setImageTextValue(num);
}

void ImageTextNumScrollAni::OnTeardown() {
    StopAllRoutines();
    ScriptBehaviour::OnTeardown();
}

} // namespace ZqFrame::Item
