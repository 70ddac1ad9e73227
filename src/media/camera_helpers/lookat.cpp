/*
 * Re-aims the object each tick, and leaves its rotation alone without a target.
 */
#include "media/camera_helpers/lookat.h"

void Lookat::Tick() {
    if (const Engine::Ref<Engine::Transform> aim = target) {
        transform().LookAt(aim->Position(), Engine::Vector3::Up());
    }
}
