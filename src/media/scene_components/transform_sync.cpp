#include "media/scene_components/transform_sync.h"

#include "runtime/console.h"
#include "scene/transform.h"

#include <ranges>

void TransformSync::Sync() {
    for (const auto& item : GetComponentsInChildren<TransformSyncItem>(true)) {
        item->DoSync();
    }
}

void TransformSyncItem::DoSync() {
    const auto sync = GetComponentInParent<TransformSync>(true);
    const Engine::Ref<Engine::SceneObject> root = sync ? sync->target.Lock() : nullptr;
    if (!root) {
        return;
    }
    Engine::Ref<Engine::Transform> found(root->transform());
    for (const auto segment : std::views::split(std::string_view(targetPath), '/')) {
        const std::string name(segment.begin(), segment.end());
        Engine::Ref<Engine::Transform> child;
        for (int i = 0; i < found->ChildCount() && !child; ++i) {
            if (found->GetChild(i).sceneObject().Name() == name) {
                child = Engine::Ref<Engine::Transform>(found->GetChild(i));
            }
        }
        if (!child) {
            Engine::Console::LogError("同步位置错误！ 路径查找失败： targetPath" + targetPath +
                                      ",current path:" + name);
            return;
        }
        found = child;
    }
    const Engine::Transform& own = transform();
    if (local) {
        found->SetLocalPosition(own.LocalPosition());
        found->SetLocalRotation(own.LocalRotation());
    } else {
        found->SetPosition(own.Position());
        found->SetRotation(own.Rotation());
    }
    found->SetLocalScale(own.LocalScale());
    Engine::Console::Log("同步位置：" + targetPath + " 完成！");
}
