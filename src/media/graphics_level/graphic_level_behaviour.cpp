/*
 * Defines the performer handle that scene components share, and hides the object at creation.
 */
#include "media/graphics_level/graphic_level_behaviour.h"

#include "media/graphics_level/graphic_setting_performer_base.h"
#include "scene/scene_object.h"

namespace ZqPlugins {

Engine::Weak<GraphicSettingPerformerBase> GraphicSettingPerformerBase::Instance;

void GraphicLevelBehaviour::OnCreate() {
    sceneObject().SetActive(false);
    // The handle is weak, so the performer may be absent and is tested before the query.
    const Engine::Ref<GraphicSettingPerformerBase> performer = GraphicSettingPerformerBase::Instance;
    if (performer && !performer->QueryActivityByGraphicLevel(Engine::Ref<GraphicLevelBehaviour>(this))) {
        sceneObject().SetActive(false);
    }
}

} // namespace ZqPlugins
