/*
 * Runs a stage by forwarding its life cycle to a Lua object. BindLuaType comes first: it creates
 * the object and caches its functions as handles, which the later steps call with that object as
 * their argument. Loading then runs through two coroutines, and the UI one waits for the screen
 * panel before it starts the script's own UI step. If binding fails, the function handles stay
 * null and the script calls turn into no-ops. Release disposes the cached handles after the
 * script's last call.
 */
#include "shell/game/lua_base_stage.h"

#include "core/log/diagnostic.h"
#include "lua/closest_member.h"
#include "lua/lua_exception.h"
#include "lua_host/helpers/game_object_utils.h"
#include "lua_host/loaders/lua_file_utils.h"
#include "lua_host/vm/u_lua_manager.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "runtime/text.h"
#include "shell/stages/battle_world_object.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace ZqLua {
namespace {

using Engine::LuaFunction;
using Engine::Ref;
using Engine::Value;
using LuaFramework::LuaBehaviourProxy;

bool IsAlive(const Ref<Engine::LuaRef>& handle) {
    return handle && handle->IsAlive();
}

// Takes the handle by reference and nulls it, so a second call finds nothing to dispose. A handle
// that is already dead is just dropped.
void GiveBack(Ref<LuaFunction>& function) {
    if (IsAlive(function)) {
        function->Dispose();
    }
    function = nullptr;
}

// "ui/login|LoginPanel" gives bundle "ui/login", asset "LoginPanel" and an empty behaviour; a
// third part would fill the behaviour. "ui/login" alone has one part and throws.
Ref<ZqFrame::PanelDescriptor> DescriptorOf(const std::string& path) {
    const std::vector<std::string> parts = Engine::Split(path, "|");
    if (parts.size() < 2) {
        throw Engine::ArgumentError("The panel path \"" + path +
                                    "\" names no asset: bundle|asset[|behaviour].");
    }
    return Engine::New<ZqFrame::PanelDescriptor>(parts[0], parts[1], parts.size() > 2 ? parts[2] : "");
}

/// Gives the class's "new" back however the call ends.
struct HandleHold {
    Ref<LuaFunction> function;

    ~HandleHold() { GiveBack(function); }
};

/// The most scripts that the complaint about a missing stage names.
constexpr std::size_t ListedScripts = 12;

/// For a stage whose script the script bundle lacks, the complaint that says so and names the scripts that it
/// has, nearest first; none where the script is there or the scripts are read elsewhere than from the bundle.
std::optional<std::string> MissingStageScript(const std::string& luaType) {
    const Ref<LuaFramework::AssetBundleLuaLoader> bundle =
        LuaFramework::LuaFileUtils::instance().As<LuaFramework::AssetBundleLuaLoader>();
    if (!bundle || bundle->FindFile(luaType, true)) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const auto& [key, script] : bundle->allLuaFile()) {
        // Cuts the four characters of the extension, so "Login.lua" is compared as "Login" with a
        // luaType that carries none.
        names.push_back(key.substr(0, key.size() - std::string_view(".lua").size()));
    }
    std::ranges::stable_sort(names, {},
                             [&](const std::string& name) { return Engine::NameDistance(name, luaType); });
    // Has to be read before the resize. With 30 scripts it is true, 12 names stay and the list
    // ends in ", ..."; with 5 the min keeps resize from padding the list with empty names.
    const bool isCut = names.size() > ListedScripts;
    names.resize(std::min(names.size(), ListedScripts));
    return "no stage '" + luaType + "' (the script bundle has no " + luaType + ".lua; the scripts nearest " +
           "to that name: " + Engine::Join(names, ", ") + (isCut ? ", ..." : "") + ")";
}

} // namespace

// Each failure is logged and ends the binding early, before any function handle is fetched. The
// bundle is searched first so that a mistyped name is answered with similar names.
void LuaBaseStage::BindLuaType(const std::string& luaType) {
    if (luaType.empty()) {
        return;
    }
    if (const std::optional<std::string> missing = MissingStageScript(luaType)) {
        Engine::Console::LogError(*missing);
        return;
    }
    Ref<Engine::LuaTable> luaClass;
    try {
        luaClass = LuaFramework::ULuaManager::instance()->RequireClass(luaType);
    } catch (const Engine::LuaException& error) {
        // The error stops here: luaClass is still null, so the next check logs the failed stage
        // and returns.
        Engine::Console::LogException(error);
    }
    if (!luaClass || luaClass->Reference() < 1) {
        Engine::Console::LogError("lua class[" + luaType + "] not find!");
        return;
    }
    const HandleHold create{luaClass->GetFunction(Value("new"))};
    if (!IsAlive(create.function)) {
        Engine::Console::LogError("lua class[" + luaType + "] no Instance function!");
        return;
    }
    // The class is the first argument, as in the Lua call Class:new(stage). Only the first result
    // counts, and an empty result list becomes a null instance that the check below reports.
    const std::vector<Value> results =
        create.function->Invoke({Value(luaClass), Value(Ref<Engine::Object>(this))});
    _luaInstance = results.empty() ? nullptr : results.front().AsObject<Engine::LuaTable>();
    if (!IsAlive(_luaInstance)) {
        Engine::Console::LogError("lua class[" + luaType + "] create instance fail!");
        return;
    }
    _buildUIFunc = _luaInstance->GetFunction(Value("buildUI"));
    _buildWorldFunc = _luaInstance->GetFunction(Value("buildWorld"));
    _EnterFunc = _luaInstance->GetFunction(Value("Enter"));
    _ReleaseFunc = _luaInstance->GetFunction(Value("Release"));
    _LeaveFunc = _luaInstance->GetFunction(Value("Leave"));
    // Anything but a string, nil included, becomes an empty path, and buildUI then shows no panel.
    const Value panelPath = _luaInstance->Get(Value("screenPanelPath"));
    _screenPanelPath = panelPath.IsString() ? panelPath.AsString() : "";
    // Set after "new" has returned, so the script's constructor cannot count on this field yet.
    _luaInstance->Set(Value("gameObject"), Value(Ref<Engine::Object>(&sceneObject())));
}

void LuaBaseStage::Initialize() {
    BaseStage::Initialize();
    const Ref<ZqFrame::BattleWorldObject> world = ZqFrame::BattleWorldObject::Instance();
    if (world && world->WorldRoot) {
        _scene3DView = LuaFramework::GameObjectUtils::GetObjectLuaProxy(world->WorldRoot.Lock());
    }
    // Needs an instance that is already bound; without one, or without a world root, the script
    // gets no scene3D.
    if (_scene3DView && IsAlive(_luaInstance)) {
        _luaInstance->Set(Value("scene3D"), Value(_scene3DView->luaInstance()));
    }
}

Engine::Steps LuaBaseStage::buildWorld() {
    co_yield BaseStage::buildWorld();
    co_yield RunInstanceStep(_buildWorldFunc);
}

// The panel wait comes before the script step, so "buildUI" finds panelRoot set when the panel has
// loaded.
Engine::Steps LuaBaseStage::buildUI() {
    if (!_screenPanelPath.empty()) {
        co_yield WaitForScreenPanel(ShowScreenPanel(_screenPanelPath));
    }
    co_yield RunInstanceStep(_buildUIFunc);
}

// Holds the panel by value, which keeps the reference valid across the frames that this coroutine
// is suspended.
Engine::Steps LuaBaseStage::WaitForScreenPanel(Ref<ZqFrame::LuaScreen> panel) {
    _panelRoot = panel;
    // Shared with the callback, which may outlive this coroutine; a captured reference to a local
    // would then dangle.
    const auto hasFailed = std::make_shared<bool>(false);
    panel->AddLoadedErrorNotify([hasFailed] { *hasFailed = true; });
    // Three things end the wait: the panel has loaded, it reported an error, or the weak
    // _panelRoot no longer finds it. The test after the loop sorts success from the other two.
    while (_panelRoot && !panel->Loaded() && !*hasFailed) {
        co_yield Engine::NextFrame;
    }
    if (!_panelRoot || !panel->Loaded()) {
        ZqFrame::Diagnostic::Error("LuaBaseStage: the screen panel " + _screenPanelPath + " of the stage " +
                                       stageName + " did not load; the stage goes on without it.",
                                   true);
        co_return;
    }
    _panelRootView = panel->GetLuaBehaviour().As<LuaBehaviourProxy>();
    if (_panelRootView && IsAlive(_luaInstance)) {
        _luaInstance->Set(Value("panelRoot"), Value(_panelRootView->luaInstance()));
    }
}

Engine::Steps LuaBaseStage::RunInstanceStep(Ref<LuaFunction> function) {
    if (!function) {
        co_return;
    }
    const std::vector<Value> results = function->Invoke({Value(_luaInstance)});
    // The first result is yielded on, so a script can return something to wait for. With nil or no
    // result the step ends without a wait.
    if (!results.empty() && !results.front().IsNil()) {
        co_yield results.front();
    }
}

// A null or dead handle is skipped, which makes these script functions optional.
void LuaBaseStage::CallInstance(const Ref<LuaFunction>& function) const {
    if (IsAlive(function)) {
        function->CallEx1(Value(_luaInstance));
    }
}

void LuaBaseStage::Enter() {
    CallInstance(_EnterFunc);
}

void LuaBaseStage::Leave() {
    BaseStage::Leave();
    CallInstance(_LeaveFunc);
}

// The instance is the argument of the script's "Release", so it is disposed after that call.
// Afterwards the handles are null and a late Enter or Leave reaches no script.
void LuaBaseStage::Release() {
    BaseStage::Release();
    if (IsAlive(_ReleaseFunc)) {
        // The member is emptied before the call, so a script that releases the stage again from
        // inside "Release" does not run it twice. The hold disposes the handle even if the call
        // throws.
        const HandleHold release{std::exchange(_ReleaseFunc, nullptr)};
        CallInstance(release.function);
    }
    GiveBack(_LeaveFunc);
    if (IsAlive(_luaInstance)) {
        _luaInstance->Dispose();
    }
    _luaInstance = nullptr;
    GiveBack(_buildUIFunc);
    GiveBack(_buildWorldFunc);
    GiveBack(_EnterFunc);
}

// A malformed path throws in DescriptorOf before the panel manager is asked to replace anything.
Ref<ZqFrame::LuaScreen> LuaBaseStage::ShowScreenPanel(const std::string& path) {
    return PanelMgr()->ShowScreenPanel<ZqFrame::LuaScreen>(DescriptorOf(path));
}

Ref<ZqFrame::UIPanel> LuaBaseStage::AddPanel(const std::string& path) {
    return PanelMgr()->AddPanel<ZqFrame::UIPanel>(DescriptorOf(path));
}

} // namespace ZqLua
