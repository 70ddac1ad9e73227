/*
 * Gives a stage its three roots, taken from the direct children of its own object or from a copy
 * of the runner's template, and runs the load that fills them. LoadStage goes through Initialize,
 * the camera binding, the world, a frame end and the UI, and each step relies on the one before.
 * The roots are held weakly, so methods that use them later lock them and cope with null. Assets
 * loaded through the stage collect in its release list until Release disposes of it, while the
 * pop-up manager lasts until OnTeardown.
 */
#include "shell/stages/base_stage.h"

#include "assets/resources/resource_util.h"
#include "assets/service/i_asset_service.h"
#include "canvas/canvas.h"
#include "canvas/canvas_group.h"
#include "core/log/diagnostic.h"
#include "core/services/services.h"
#include "core/utils/collections/transform_extension.h"
#include "media/camera/zq_camera_manager.h"
#include "physics/physics_raycaster.h"
#include "render/camera.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "scene/time.h"
#include "shell/stages/battle_world_object.h"
#include "shell/stages/stage_runner.h"
#include "ui/input/zq_graphic_raycaster.h"

namespace ZqFrame {
namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;

constexpr std::string_view UIListName = "UIList";
constexpr std::string_view PopListName = "PopList";
constexpr std::string_view StageSceneName = "StageScene";

// Searches direct children only and returns the first match, so an object of the same name deeper
// down does not count. Null means that the root is missing.
Ref<Transform> DirectChild(const SceneObject& parent, std::string_view name) {
    for (const Ref<SceneObject>& child : parent.Children()) {
        if (child->Name() == name) {
            return Ref<Transform>(child->transform());
        }
    }
    return nullptr;
}

// The cast drops the fraction: from 2.0 to 2.0625 seconds is 62.5 ms and gives 62.
std::int64_t Milliseconds(float from, float to) {
    return static_cast<std::int64_t>((to - from) * 1000.0f);
}

Ref<ZqCameraController> CurrentCameraController() {
    const Ref<ZqCameraManager> cameras = Services::GetService<ZqCameraManager>();
    return cameras ? cameras->CameraController() : nullptr;
}

void SetCanvasCamera(const Ref<Transform>& root, const Ref<Engine::Camera>& camera, std::string_view error) {
    if (!root) {
        Engine::Console::LogError(std::string(error));
        return;
    }
    if (const Ref<Engine::Canvas> canvas = root->GetComponent<Engine::Canvas>()) {
        canvas->SetWorldCamera(camera);
    }
}

} // namespace

void BaseStage::Initialize() {
    FindRoots();
    // One missing root is enough to have a whole template copied; roots already found are kept.
    if (!_uiList || !_popList || !_stageScene) {
        BorrowMissingRoots();
    }
    // A root that could not be borrowed either reaches its manager as null.
    _panelMgr->Initialize(_uiList.Lock());
    _popMgr->Initialize(_popList.Lock());
    _popStackMgr = sceneObject().AddComponent<PopLayoutStackMgr>();
}

void BaseStage::FindRoots() {
    _uiList = DirectChild(sceneObject(), UIListName);
    _popList = DirectChild(sceneObject(), PopListName);
    _stageScene = DirectChild(sceneObject(), StageSceneName);
}

void BaseStage::BorrowMissingRoots() {
    const Ref<StageRunner> runner = Services::GetService<IStageRunner>().As<StageRunner>();
    if (!runner) {
        throw Engine::InvalidOperationError("A stage without its roots needs the stage runner's template.");
    }
    const Ref<SceneObject> copy = runner->CreateStageObject();
    if (!copy) {
        return;
    }
    const Ref<Transform> own(transform());
    // Skips a root that is already set. When only PopList is missing, the copy's UIList and
    // StageScene stay in the copy and go with it at the end.
    const auto borrow = [&](Engine::Weak<Transform>& root, std::string_view name, bool isCanvas) {
        if (root) {
            return;
        }
        const Ref<Transform> child = DirectChild(*copy, name);
        if (!child) {
            return;
        }
        // The move comes before the local values are set, because those are relative to the
        // parent. It also takes the child out of the copy, which is destroyed below.
        child->SetParent(own, true);
        if (isCanvas) {
            if (const Ref<Engine::RectTransform> rect = child.As<Engine::RectTransform>()) {
                ZqPlugins::TransformExtension::AnchorToCorners(rect);
            }
        } else {
            child->SetLocalPosition(Engine::Vector3::Zero());
            child->SetLocalRotation(Engine::Quaternion::Identity());
            child->SetLocalScale(Engine::Vector3::One());
        }
        root = child;
    };
    borrow(_uiList, UIListName, true);
    borrow(_popList, PopListName, true);
    borrow(_stageScene, StageSceneName, false);
    Engine::Destroy(copy);
}

Engine::Steps BaseStage::LoadStage() {
    const float start = Engine::Time::RealtimeSinceStartup();
    if (const Ref<IAssetService> assets = Services::GetAssetService()) {
        assets->SetLoadConcurrency(true);
    }
    Initialize();
    InitCameraCanvas();
    co_yield buildWorld();
    // The buildWorld figure also covers Initialize and the camera binding, and the buildUI figure
    // covers the wait for the frame end. With start 10.0, world 10.5 and ui 10.75 the log shows
    // 500 and 250; the total is read last and can be slightly above their sum.
    const float world = Engine::Time::RealtimeSinceStartup();
    co_yield Engine::WaitEndOfFrame();
    co_yield buildUI();
    const float ui = Engine::Time::RealtimeSinceStartup();
    _stageLoaded = true;
    // Bound after both builds, so a pop-up opened while they run does not hide the stage through
    // these delegates.
    _popMgr->HideCurStageDelegate = {this, &BaseStage::HideStageUIListAndScene};
    _popMgr->ShowCurStageDelegate = {this, &BaseStage::ShowStageUIListAndScene};
    const std::int64_t total = Milliseconds(start, Engine::Time::RealtimeSinceStartup());
    Time_LoadStage = static_cast<std::int32_t>(total);
    Diagnostic::Log("LoadStage cost:" + std::to_string(total) +
                        "ms[buildWorld:" + std::to_string(Milliseconds(start, world)) +
                        "ms buildUI:" + std::to_string(Milliseconds(world, ui)) + "ms] at:" + stageName,
                    true);
}

Engine::Steps BaseStage::OnLoadRes() {
    co_yield UIPanel::OnLoadRes();
    co_yield LoadStage();
}

// Ends at once. A derived stage overrides it, and LoadStage waits for the override to finish
// before it goes on to the UI.
Engine::Steps BaseStage::buildWorld() {
    co_return;
}

Engine::Steps BaseStage::buildUI() {
    co_return;
}

// Needs the roots from Initialize. LoadStage calls it before buildWorld, so a BattleWorldObject
// that is created there comes too late for this pass.
void BaseStage::InitCameraCanvas() {
    const Ref<ZqCameraManager> cameras = Services::GetService<ZqCameraManager>();
    if (!cameras) {
        return;
    }
    if (const Ref<BattleWorldObject> world = BattleWorldObject::Instance()) {
        cameras->InitSceneCamera(world->WorldRoot.Lock());
    }
    // Read after InitSceneCamera, so the canvases get the camera the controller holds once the
    // world root has been handed over.
    const Ref<ZqCameraController> controller = cameras->CameraController();
    if (!controller) {
        return;
    }
    const Ref<Engine::Camera> camera = controller->Cam();
    SetCanvasCamera(_uiList.Lock(), camera, "UIList is null, Maybe BaseStage.Initialize is not run");
    SetCanvasCamera(_popList.Lock(), camera, "PopList is null, Maybe BaseStage.Initialize is not run");
}

// The physics raycaster sits on the camera manager's camera, not on the stage, so switching it
// here affects whatever else relies on that camera. StageRunner therefore turns input on only
// after the old stage is gone. When any link to the camera is missing, the canvases are still
// switched.
void BaseStage::setEventEnable(bool enable) {
    if (const Ref<ZqCameraController> controller = CurrentCameraController()) {
        if (const Ref<Engine::Camera> camera = controller->Cam()) {
            if (const auto raycaster = camera->GetComponent<Engine::PhysicsRaycaster>()) {
                raycaster->SetEnabled(enable);
            }
        }
    }
    // Covers the canvases that exist at the time of the call. One added afterwards keeps its own
    // setting until the next call.
    for (const Ref<Engine::Canvas>& canvas : GetComponentsInChildren<Engine::Canvas>(true)) {
        if (const auto raycaster = canvas->GetComponent<ZqGraphicRaycaster>()) {
            raycaster->SetEnabled(enable);
        }
    }
}

void BaseStage::Release() {
    if (const Ref<PopLayoutStackMgr> queue = _popStackMgr.Lock()) {
        queue->Clear();
    }
    _popStackMgr = nullptr;
    _Services.clear();
    // Disposing of the list comes before the unload, so that assets given up here can already
    // count as unused.
    ExtendReleaseList::DisposeReleaseList(Ref<IReleaseList>(this));
    if (const Ref<IAssetService> assets = Services::GetAssetService()) {
        assets->UnloadUnusedLoadedAsset();
    }
}

void BaseStage::OnTeardown() {
    // The member is emptied first, so code that runs during the clean-up sees no manager and a
    // second teardown finds nothing to do. Both notifications are cleared before the dialogs go,
    // so their removal is not reported.
    if (const Ref<PopManager> stack = std::exchange(_popMgr, nullptr)) {
        stack->NotifyAddPopLayout = nullptr;
        stack->NotifyRemovePopLayout = nullptr;
        stack->RemoveAllDialog();
    }
    UIPanel::OnTeardown();
}

// The key is the address of the type object. On a duplicate, emplace leaves the first service in
// place before the error is thrown.
void BaseStage::AddService(const Engine::Type& type, const Ref<IService>& service) {
    if (!_Services.emplace(&type, service).second) {
        throw Engine::ArgumentError("An item with the same key has already been added. Key: " +
                                    type.FullName());
    }
}

// Matches the exact type used in AddService: a service added under its interface is not found by
// its concrete class. An unknown type gives null.
Ref<IService> BaseStage::GetService(const Engine::Type& type) {
    const auto found = _Services.find(&type);
    return found == _Services.end() ? nullptr : found->second;
}

Ref<UIPanel> BaseStage::AddPanel(const Engine::Type& panelType, const Ref<PanelDescriptor>& descriptor) {
    return _panelMgr->AddPanel(panelType, descriptor);
}

Ref<LoadedAsset> BaseStage::LoadAssetToStage(const Engine::Type& type, const std::string& bundlePath,
                                             const std::string& assetName, const AssetLoadCallback& callback,
                                             bool) {
    // The stage itself is the release list, so the asset is held until Release or an earlier
    // releaseAssetFromStage.
    return ResourceUtil::LoadAssetToReleaseList(bundlePath, assetName, type, callback,
                                                Ref<IReleaseList>(this));
}

void BaseStage::releaseAssetFromStage(const Ref<LoadedAsset>& handle) {
    if (handle) {
        ExtendReleaseList::removeFromReleaseListAndRelease(Ref<IReleaseList>(this), handle);
    }
}

void BaseStage::ReleaseBundleFromStage(const std::string& bundlePath) {
    if (const Ref<IAssetService> assets = Services::GetAssetService()) {
        assets->UnloadAssetBundle(bundlePath);
    }
}

Ref<PopLayout> BaseStage::ShowDialog(const Engine::Type& panelType, const Ref<PanelDescriptor>& descriptor,
                                     bool mode, bool isNeedBlur, bool isNeedAlpha, bool hideWhenNewDialog) {
    const Ref<PopLayout> layout = Engine::New<PopLayout>(mode, false);
    if (const Ref<UIPanel> panel = layout->setContent(panelType, descriptor, _popMgr)) {
        // Disposing of the panel then disposes of the layout around it. If no panel came back this
        // is skipped, but the layout is still shown and returned.
        panel->SetDisposeNotify({layout.Get(), &PopLayout::Dispose});
    }
    // Mask, blur and hiding are set before show, so they already hold when the layout enters the
    // stack.
    layout->SetisAlphaMask(isNeedAlpha);
    layout->SetisBlurBackGround(isNeedBlur);
    layout->SetHideWhenNewDialog(hideWhenNewDialog);
    layout->show(_popMgr);
    return layout;
}

// Only the alpha changes; the object stays active, so a stage can go on loading while it is
// hidden.
void BaseStage::HideByCanvasGroup(const Ref<SceneObject>& obj) {
    if (obj) {
        obj->GetOrAddComponent<Engine::CanvasGroup>()->SetAlpha(0);
    }
}

void BaseStage::ShowByCanvasGroup(const Ref<SceneObject>& obj) {
    if (!obj) {
        return;
    }
    // An object without a group is left alone, so an extra call does no harm.
    if (const Ref<Engine::CanvasGroup> group = obj->GetComponent<Engine::CanvasGroup>()) {
        Engine::DestroyImmediate(group);
    }
}

void BaseStage::HideStageUIListAndScene() {
    ForStageRoots(&HideByCanvasGroup);
}

void BaseStage::ShowStageUIListAndScene() {
    ForStageRoots(&ShowByCanvasGroup);
}

// Leaves out the pop-up root, which would otherwise vanish along with the stage it covers. The UI
// root is asked of the panel manager rather than taken from `_uiList`.
void BaseStage::ForStageRoots(void (*apply)(const Ref<SceneObject>&)) const {
    if (!_panelMgr) {
        return;
    }
    if (const Ref<Transform> root = _panelMgr->UIRoot()) {
        apply(Ref<SceneObject>(root->sceneObject()));
    }
    if (const Ref<Transform> scene = _stageScene.Lock()) {
        apply(Ref<SceneObject>(scene->sceneObject()));
    }
}

} // namespace ZqFrame
