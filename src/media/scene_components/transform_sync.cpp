/*
 * The root gathers its items and calls `DoSync` on each, which finds its root again, walks the
 * path below that root's target and writes the pose there. An item can therefore also be synced by
 * itself. A missing root, target or path segment leaves the destination untouched and does not
 * stop the other items.
 */
#include "media/scene_components/transform_sync.h"

#include "runtime/console.h"
#include "scene/transform.h"

#include <string>

void TransformSync::Sync() {
    // Items under a nested `TransformSync` are gathered too, but copy to that nearer root's
    // target.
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
    // Every '/' ends a segment and the text after the last one is a segment too, so that an empty path names
    // a child without a name rather than the target itself.
    for (std::size_t start = 0; start != std::string::npos;) {
        // For "a/b" the first pass takes "a" and moves the start to 2; the second finds no '/',
        // takes "b" and ends the loop.
        const std::size_t end = targetPath.find('/', start);
        const std::string name = targetPath.substr(start, end == std::string::npos ? end : end - start);
        start = end == std::string::npos ? end : end + 1;
        Engine::Ref<Engine::Transform> child;
        // The first child with the name wins, so a later sibling of the same name cannot be
        // reached.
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
    // Scale is copied as the local one in both modes, so world sizes may differ under differently
    // scaled parents.
    found->SetLocalScale(own.LocalScale());
    Engine::Console::Log("同步位置：" + targetPath + " 完成！");
}
