/*
 * Clears the blend shapes first, then hides the parts; a missing renderer, mesh, root or list
 * skips its own step and lets the others run.
 */
#include "ui/base/avatar_restore.h"

#include "scene/scene_object.h"
#include "ui/base/game_object_list.h"

namespace ZqLua::Util {
namespace {

void HideIfShown(Engine::SceneObject& part) {
    // Parts already off are left alone, so one that is both a child of `root` and in the list is
    // switched off once.
    if (part.ActiveSelf()) {
        part.SetActive(false);
    }
}

} // namespace

void AvatarRestore::reset() {
    if (IsDestroyed()) {
        return;
    }
    if (const Engine::Ref<Engine::SkinnedMeshRenderer> skin = renderer.Lock(); skin && skin->SharedMesh()) {
        for (int shape = 0; shape < skin->SharedMesh()->BlendShapeCount(); ++shape) {
            skin->SetBlendShapeWeight(shape, 0);
        }
    }
    if (const Engine::Ref<Engine::Transform> parts = root.Lock()) {
        for (int i = 0; i < parts->ChildCount(); ++i) {
            HideIfShown(parts->GetChild(i).sceneObject());
        }
    }
    if (const auto listed = GetComponent<ZqFrame::GameObjectList>()) {
        for (const Engine::Weak<Engine::SceneObject>& part : listed->GameObjectLst) {
            if (const Engine::Ref<Engine::SceneObject> present = part.Lock()) {
                HideIfShown(*present);
            }
        }
    }
}

} // namespace ZqLua::Util
