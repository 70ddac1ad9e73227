/*
 * Deactivates the object at creation unless isHighDevice answers true.
 */
#include "media/graphics_level/high_quality_tag.h"

#include "scene/scene_object.h"

namespace ZqFrame {

void HighQualityTag::OnCreate() {
    if (!isHighDevice()) {
        sceneObject().SetActive(false);
    }
}

} // namespace ZqFrame
