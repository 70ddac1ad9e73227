/*
 * Builds the invisible touch child once, on the first frame, as a task of the system manager or
 * directly when there is none.
 */
#include "ui/input/click_area.h"

#include "canvas/rect_transform.h"
#include "core/system/system_manager.h"
#include "core/utils/collections/transform_extension.h"
#include "scene/scene_object.h"
#include "ui/input/non_drawing_graphic.h"

namespace ZqFrame {

namespace {

constexpr int TaskPriority = 100;

} // namespace

void ClickArea::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    const Engine::Ref<SystemManager> system = SystemManager::getInstance();
    if (!system) {
        CreateNonDrawingGraphic();
        return;
    }
    // The task holds the element weakly and does nothing if it is gone by the time it runs. The
    // margins are read then, not when the task is posted.
    const Engine::Weak<ClickArea> self(*this);
    system->PostExpensiveTask(
        Engine::Ref<Engine::EngineObject>(this), "ClickArea.CreateNonDrawingGraphic",
        [self] {
            if (const Engine::Ref<ClickArea> area = self.Lock()) {
                area->CreateNonDrawingGraphic();
            }
        },
        TaskPriority);
}

void ClickArea::CreateNonDrawingGraphic() {
    const auto area = Engine::New<Engine::SceneObject>("ClickArea");
    const Engine::Ref<Engine::RectTransform> rect = area->AddComponent<Engine::RectTransform>();
    area->AddComponent<NonDrawingGraphic>();
    rect->SetParent(Engine::Ref<Engine::Transform>(&transform()), true);
    // As first sibling it lies beneath the element's other children, which therefore keep their
    // own presses.
    rect->SetAsFirstSibling();
    ZqPlugins::TransformExtension::AnchorToCorners(rect);
    // Offsets count from the anchors, so the lower corner moves out by negative and the upper by
    // positive values. With anchors on the corners of a 100 by 40 element, margins 20 and 10 give
    // 140 by 60.
    rect->SetOffsetMin({-static_cast<float>(EdgeWith), -static_cast<float>(EdgeHeight)});
    rect->SetOffsetMax({static_cast<float>(EdgeWith), static_cast<float>(EdgeHeight)});
}

} // namespace ZqFrame
