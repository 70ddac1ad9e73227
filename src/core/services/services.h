#pragma once

#include "core/services/service.h"
#include "reflect/type_of.h"
#include "runtime/ref.h"

namespace ZqFrame {

class IAssetService;
class IStageRunner;
class ZqCameraManager;

/// The process-wide registry of services by type, usually an interface. Services register once, during
/// start-up, and stay for the life of the process. Main thread only.
class ZQ_CLASS Services {
public:
    /// A type that already has a service is an argument error, and the first service stays.
    static void AddService(const Engine::Type& type, const Engine::Ref<IService>& service);

    /// The service registered under exactly this type, or none.
    static Engine::Ref<IService> GetService(const Engine::Type& type);

    /// The service of the type, else of one of its interfaces, else of its nearest base class that has one,
    /// searched in that order up the chain. The answer, none included, is remembered for the type.
    static Engine::Ref<IService> GetClassService(const Engine::Type& type);

    /// The asset service, once it has read its manifests.
    static Engine::Ref<IAssetService> GetAssetService();
    /// The stage runner, under either name.
    static Engine::Ref<IStageRunner> GetSceneRanner();
    static Engine::Ref<IStageRunner> getStageRunner() { return GetSceneRanner(); }
    static Engine::Ref<ZqCameraManager> getCameraManager();
    /// Unloads every bundle and asset of the asset service.
    static void UnloadAllAssetService();

    template <class T>
    static void AddService(const Engine::Ref<T>& service) {
        AddService(Engine::TypeOf<T>(), Engine::Ref<IService>(service.Stored()));
    }

    /// None unless the service registered under T is a T.
    template <class T>
    static Engine::Ref<T> GetService() {
        return GetService(Engine::TypeOf<T>()).template As<T>();
    }
};

/// The services of the floors above core that `Services` has shortcuts for. The asset floor and the media
/// floor set these when the program starts; while one is unset, its shortcut answers none and unloads
/// nothing.
class ServiceShortcuts {
public:
    struct Hooks {
        Engine::Ref<IAssetService> (*assetService)();
        void (*unloadAllAssets)();
        Engine::Ref<ZqCameraManager> (*cameraManager)();
    };
    static inline Hooks hooks{};
};

} // namespace ZqFrame
