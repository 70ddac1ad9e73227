/*
 * Keeps services in one process-wide registry and finds them by exact type or by walking up a
 * class. Registration fills one map, and class lookups fill a second one that remembers their
 * answers. The asset and camera shortcuts bypass the registry and go through function hooks set
 * from outside.
 */
#include "core/services/services.h"

#include "core/stages/i_stage_runner.h"
#include "reflect/type.h"
#include "runtime/lifetime.h"

#include <unordered_map>

namespace ZqFrame {
namespace {

using Engine::Ref;
using Engine::Type;

struct Registry {
    std::unordered_map<const Type*, Ref<IService>> services;
    std::unordered_map<const Type*, Ref<IService>> cacheDict;
};

Registry& Get() {
    return Engine::Immortal<Registry>();
}

// Answers the key that a service is registered under, not the type asked for. If Child derives
// from Parent and only an interface of Parent is registered, Child, its own interfaces and Parent
// miss first, then that interface is returned.
const Type* FindServiceType(const Type& type) {
    const auto& services = Get().services;
    for (const Type* t = &type; t; t = t->BaseType().Get()) {
        if (services.contains(t)) {
            return t;
        }
        for (const Ref<const Type>& face : t->GetInterfaces()) {
            if (services.contains(face.Get())) {
                return face.Get();
            }
        }
    }
    return nullptr;
}

} // namespace

void Services::AddService(const Type& type, const Ref<IService>& service) {
    if (!Get().services.try_emplace(&type, service).second) {
        throw Engine::ArgumentError("An item with the same key has already been added. Key: " +
                                    type.FullName());
    }
}

Ref<IService> Services::GetService(const Type& type) {
    const auto found = Get().services.find(&type);
    return found == Get().services.end() ? nullptr : found->second;
}

Ref<IService> Services::GetClassService(const Type& type) {
    Registry& registry = Get();
    if (const auto remembered = registry.cacheDict.find(&type); remembered != registry.cacheDict.end()) {
        return remembered->second;
    }
    const Type* serviceType = FindServiceType(type);
    // The key came from this same map, so the subscript finds an entry and inserts nothing.
    Ref<IService> service = serviceType ? registry.services[serviceType] : nullptr;
    // An empty answer is stored too, and `AddService` leaves this map alone, so a type asked for
    // before its service is registered keeps answering none.
    registry.cacheDict.emplace(&type, service);
    return service;
}

Ref<IAssetService> Services::GetAssetService() {
    if (!ServiceShortcuts::hooks.assetService) {
        return nullptr;
    }
    return ServiceShortcuts::hooks.assetService();
}

Ref<IStageRunner> Services::GetSceneRanner() {
    return GetService<IStageRunner>();
}

Ref<ZqCameraManager> Services::getCameraManager() {
    if (!ServiceShortcuts::hooks.cameraManager) {
        return nullptr;
    }
    return ServiceShortcuts::hooks.cameraManager();
}

void Services::UnloadAllAssetService() {
    if (ServiceShortcuts::hooks.unloadAllAssets) {
        ServiceShortcuts::hooks.unloadAllAssets();
    }
}

} // namespace ZqFrame
