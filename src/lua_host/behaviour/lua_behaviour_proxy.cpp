/*
 * Joins a binder component to its Lua behaviour: it loads the class, creates the instance table,
 * hands over the bound objects and forwards engine events to script functions. Class and instance
 * are made on demand by checkLuaClass and checkLuaInstance, and each replacement is reported to
 * the binder through ScriptChanged. OnCreate sets everything up in order and OnTeardown undoes it,
 * after which OnCreate can run again. Lifecycle events go through forceDispacthEvent whatever the
 * enabled flag says, while other events go through tryBeginCall, which needs an enabled binder.
 */
#include "lua_host/behaviour/lua_behaviour_proxy.h"

#include "core/log/log.h"
#include "host/application.h"
#include "lua/lua_stack.h"
#include "lua_host/behaviour/lua_behaviour_class_tool.h"
#include "lua_host/events/event_center.h"
#include "lua_host/helpers/object_event_handlers.h"
#include "lua_host/vm/u_lua_manager.h"
#include "runtime/console.h"
#include "scene/scene_object.h"
#include "scene/transform.h"

namespace LuaFramework {

using namespace Engine;
using ZqPlugins::ScriptBinding::IScriptBehaviourProxy;
using ZqPlugins::ScriptBinding::ObjectArray;

namespace {

/// Lists of a binding's objects that hold lists, this deep at most.
constexpr int MaxListNesting = 32;

/// The kinds that reach the script whatever the binder's enabled flag says.
bool IsAlwaysDelivered(LuaClassFunc kind) {
    using enum LuaClassFunc;
    // Raise and Resolve both rely on this list: Raise sends these kinds without their arguments,
    // and Resolve gives no ready-made call for them.
    return kind == OnCreate || kind == OnActivate || kind == OnFirstFrame || kind == OnPooledGet ||
           kind == OnPooledRelease || kind == OnDeactivate || kind == OnTeardown || kind == OnDestroyed;
}

/// A failed event function, in the log file and on the console, where a script writer looks.
void ReportFailure(const std::string& text) {
    ZqFrame::Log::Error(text);
    Console::LogError(text);
}

} // namespace

Ref<IScriptBehaviourProxy> LuaBehaviourProxy::CreateInstance(const Ref<Binder>& binder) {
    return New<LuaBehaviourProxy>(binder);
}

std::string LuaBehaviourProxy::luaName() const {
    // The binder may be gone while the proxy is still referenced, so the accessors here test for
    // it and answer with an empty name or null.
    const Ref<Binder> owner = binder();
    return owner ? owner->scriptName : "";
}

void LuaBehaviourProxy::SetluaName(std::string name) {
    if (const Ref<Binder> owner = binder()) {
        owner->scriptName = std::move(name);
    }
}

Ref<SceneObject> LuaBehaviourProxy::gameObject() const {
    const Ref<Binder> owner = binder();
    return owner ? Ref<SceneObject>(&owner->sceneObject()) : nullptr;
}

Ref<Transform> LuaBehaviourProxy::transform() const {
    const Ref<Binder> owner = binder();
    return owner ? Ref<Transform>(&owner->transform()) : nullptr;
}

Ref<LuaTable> LuaBehaviourProxy::luaInstance() {
    // Reading the instance can create it and run the script's initLuaBehaviour. The result is
    // still null when there is no class, or outside play mode for a class that is not marked to
    // run in the editor.
    checkLuaInstance();
    return _luaInstance;
}

Value LuaBehaviourProxy::GetScriptHandle() {
    return Value(luaInstance());
}

void LuaBehaviourProxy::checkLuaClass() {
    if (!_luaClass) {
        loadClass();
    }
}

void LuaBehaviourProxy::loadClass() {
    const std::string name = luaName();
    // An unnamed binder has no class, and checkLuaClass will try again on its next call, since
    // only a non-null class counts as loaded.
    _luaClass = name.empty() ? nullptr : ULuaManager::instance()->LoadLuaBehaviourClass(name);
    ScriptChanged();
}

bool LuaBehaviourProxy::IsAssetObject() const {
    const Ref<Binder> owner = binder();
    return WeakAssetEnabled && owner && owner->sceneObject().IsTemplate();
}

bool LuaBehaviourProxy::IsBinderEnabled() const {
    const Binder* owner = _binder.Get();
    return owner && owner->Enabled();
}

Value LuaBehaviourProxy::ConvertBindObject(const Ref<EngineObject>& object, int depth) const {
    if (!object) {
        return {};
    }
    // Lists can hold further lists, and even contain themselves, so without a limit such a cycle
    // would recurse until the stack runs out. A depth of 32 is still converted; 33 throws.
    if (depth > MaxListNesting) {
        throw RangeError("The bound lists of " + luaName() + " nest deeper than " +
                         std::to_string(MaxListNesting) + ".");
    }
    // A bound behaviour reaches the script as its Lua instance, not as the component. Asking for
    // it creates it when needed, so behaviours may bind one another whatever order they start in.
    if (const Ref<Binder> other = object.As<Binder>()) {
        const Ref<LuaBehaviourProxy> proxy = other->proxy().As<LuaBehaviourProxy>();
        return proxy ? Value(proxy->luaInstance()) : Value();
    }
    if (const Ref<ObjectArray> holder = object.As<ObjectArray>()) {
        Params<Value> entries;
        for (const Ref<EngineObject>& entry : holder->array) {
            entries.push_back(ConvertBindObject(entry, depth + 1));
        }
        return Value::From(entries);
    }
    return Value(object);
}

void LuaBehaviourProxy::checkLuaInstance() {
    checkLuaClass();
    const bool mayMake = Application::IsPlaying() || (_luaClass && _luaClass->IsExecuteInEditor());
    if (HasInstance() || !_luaClass || !mayMake) {
        return;
    }
    // The instance is stored before the bound objects are converted. If A binds B and B binds A,
    // converting A's items creates B, which asks for A and gets this table instead of starting A a
    // second time. B must not expect A to be initialised by then.
    SetInstance(_luaClass->New());
    if (!HasInstance()) {
        return;
    }
    const Ref<LuaFunction> init = _luaClass->GetFunc(LuaClassFunc::initLuaBehaviour);
    if (!init) {
        throw LuaException("The behaviour class " + luaName() + " has no initLuaBehaviour.");
    }
    if (IsAssetObject()) {
        // A template gets just its table, the flag true and the proxy; its bound objects are
        // neither converted nor passed.
        init->Invoke({Value(_luaInstance), Value(true), Value(this)});
        return;
    }
    const Ref<Binder> owner = binder();
    // Seven fixed arguments come first, followed by one for each bind item in list order, so two
    // items make nine. The count is passed because an empty slot arrives as nil, and trailing nils
    // would otherwise be hard for the script to count.
    Params<Value> arguments = {Value(_luaInstance),
                               Value(false),
                               Value(this),
                               Value(owner),
                               Value(gameObject()),
                               Value(transform()),
                               Value(CountOf(owner->bindItems))};
    for (const auto& item : owner->bindItems) {
        arguments.push_back(ConvertBindObject(item.obj));
    }
    init->Invoke(arguments);
}

void LuaBehaviourProxy::SetInstance(Ref<LuaTable> instance) {
    _luaInstance = std::move(instance);
    // Calls handed out by Resolve hold a reference to the old table, so the binder has to hear of
    // every new or cleared instance.
    ScriptChanged();
}

void LuaBehaviourProxy::ScriptChanged() const {
    if (Binder* owner = _binder.Get()) {
        owner->ScriptChanged();
    }
}

void LuaBehaviourProxy::registObjectEvent() {
    // The index of an event entry is a position in the bind list, so the list must be built first.
    // Empty slots are skipped, and a list binding gets the listener on each of its entries. The
    // class must be loaded here, which OnCreate checks beforehand.
    for (const ObjectEventsItem& item : _luaClass->objectEvents()) {
        const Ref<EngineObject> object = GetBindOvaneObject(item.index);
        if (!object) {
            continue;
        }
        if (const Ref<ObjectArray> holder = object.As<ObjectArray>()) {
            for (const Ref<EngineObject>& entry : holder->array) {
                ObjectEventHandlers::AddEventListener(entry, item.name, _luaInstance, item.func);
            }
        } else {
            ObjectEventHandlers::AddEventListener(object, item.name, _luaInstance, item.func);
        }
    }
}

void LuaBehaviourProxy::OnCreate() {
    if (luaName().empty() || isAwaked) {
        return;
    }
    // Set before any work is done, so that a nested call returns at once. Only OnTeardown clears
    // it.
    isAwaked = true;
    checkLuaClass();
    // Binding comes before checkLuaInstance because the bound objects are arguments of the
    // script's initialiser. This step also runs outside play mode, where the method then stops.
    LuaBehaviourClassTool::InitBindItems(binder(), _luaClass, nullptr, true, true, false);
    if (!Application::IsPlaying() || !_luaClass) {
        return;
    }
    checkLuaInstance();
    // Listeners need the instance, and they are in place before the script's own OnCreate runs.
    registObjectEvent();
    try {
        forceDispacthEvent(LuaClassFunc::OnCreate);
    } catch (const std::exception& error) {
        ReportFailure(luaName() + " OnCreate failed: " + error.what());
    }
}

void LuaBehaviourProxy::OnActivate() {
    forceDispacthEvent(LuaClassFunc::OnActivate);
}

void LuaBehaviourProxy::OnFirstFrame() {
    try {
        forceDispacthEvent(LuaClassFunc::OnFirstFrame);
    } catch (const std::exception& error) {
        ReportFailure(luaName() + " OnFirstFrame failed: " + error.what());
    }
}

void LuaBehaviourProxy::OnDeactivate() {
    forceDispacthEvent(LuaClassFunc::OnDeactivate);
}

void LuaBehaviourProxy::OnTeardown() {
    // Failures are collected so that one throwing step cannot keep the later ones, or the release
    // of the instance, from running. They are reported once the clean-up is done.
    std::vector<std::string> failures;
    const auto step = [&failures](auto body) {
        try {
            body();
        } catch (const std::exception& error) {
            failures.emplace_back(error.what());
        }
    };
    // The observer is removed while the instance still exists, because the event centre knows it
    // by that table. After SetInstance(nullptr) there would be nothing left to remove it by.
    step([this] { RemoveEventObserver(); });
    step([this] { forceDispacthEvent(LuaClassFunc::OnTeardown); });
    step([this] { forceDispacthEvent(LuaClassFunc::OnDestroyed); });
    if (HasInstance()) {
        _luaInstance->Dispose();
    }
    SetInstance(nullptr);
    isAwaked = false;
    for (const std::string& failure : failures) {
        ReportFailure(luaName() + " teardown failed: " + failure);
    }
}

void LuaBehaviourProxy::OnPooledAlloc(const Value& spawner) {
    // This event carries an argument, which forceDispacthEvent cannot pass on, so it takes the
    // other path and is dropped while the binder is disabled. The other two pool events arrive
    // regardless.
    tryBeginCall(LuaClassFunc::OnPooledAlloc, {spawner});
}

void LuaBehaviourProxy::OnPooledGet() {
    forceDispacthEvent(LuaClassFunc::OnPooledGet);
}

void LuaBehaviourProxy::OnPooledRelease() {
    forceDispacthEvent(LuaClassFunc::OnPooledRelease);
}

void LuaBehaviourProxy::Raise(LuaClassFunc kind, const Params<Value>& arguments) {
    if (IsAlwaysDelivered(kind)) {
        return forceDispacthEvent(kind);
    }
    tryBeginCall(kind, arguments);
}

// Packs what a caller needs to call the function directly: the Lua state and the registry
// references of function and instance, stamped with the binder's script version. An empty result
// means there is no such call to make.
ResolvedCall LuaBehaviourProxy::Resolve(LuaClassFunc kind) {
    const Binder* owner = _binder.Get();
    LuaState* state = HasInstance() ? _luaInstance->State() : nullptr;
    if (!owner || !state || IsAlwaysDelivered(kind) || !_luaClass || _luaClass->hasError()) {
        return {};
    }
    const Ref<LuaFunction>& function = _luaClass->GetFunc(kind);
    // Registry references mean something only within their own Lua state, so a function from
    // another state than the instance's cannot be paired with it.
    if (!function || function->State() != state) {
        return {};
    }
    return {owner->scriptVersion(), kind, state, function->Reference(), _luaInstance->Reference()};
}

void LuaBehaviourProxy::forceDispacthEvent(LuaClassFunc kind) {
    if (HasInstance()) {
        _luaClass->CallFunc(kind, _luaInstance);
    }
}

void LuaBehaviourProxy::dispacthEvent(LuaClassFunc kind) {
    if (IsBinderEnabled() && HasInstance()) {
        _luaClass->CallFunc(kind, _luaInstance);
    }
}

void LuaBehaviourProxy::tryBeginCall(LuaClassFunc kind, const Params<Value>& arguments) {
    // Lua's LUA_REFNIL and LUA_NOREF are both negative, and 0 stands here for a disabled binder or
    // a missing instance, so one comparison covers every case in which nothing can be called.
    const int instance = IsBinderEnabled() && _luaInstance ? _luaInstance->Reference() : 0;
    if (instance <= 0) {
        return;
    }
    const Ref<LuaFunction>& function = _luaClass->GetFunc(kind);
    LuaState* state = function ? function->State() : nullptr;
    if (!state) {
        return;
    }
    if (arguments.empty()) {
        // The per-frame kinds take this path once a frame for every behaviour that declares them.
        LuaCall call(*state, 2);
        // Lua expects the function on the stack before its arguments, so the instance is pushed
        // second and arrives as self. Taking both straight from the registry avoids building an
        // argument list for each call.
        lua_rawgeti(call.lua, LUA_REGISTRYINDEX, function->Reference());
        lua_rawgeti(call.lua, LUA_REGISTRYINDEX, instance);
        return call.Run(0);
    }
    // The instance goes in front of the given arguments, so the script function receives it as
    // self, just as on the short path above.
    Params<Value> values = {Value(_luaInstance)};
    values.insert(values.end(), arguments.begin(), arguments.end());
    function->Invoke(values);
}

Value LuaBehaviourProxy::GetBindObject(int index) {
    const Ref<Binder> owner = binder();
    // Without a binder the count is 0, so any index fails. A bad index is logged and then thrown,
    // whereas GetBindOvaneObject logs it and returns null.
    const int count = owner ? CountOf(owner->bindItems) : 0;
    if (index < 0 || index >= count) {
        const std::string text = "index:" + std::to_string(index) +
                                 " bindItems count:" + std::to_string(count) +
                                 " binder:" + (owner ? owner->ToString() : "");
        Console::LogError(text);
        throw RangeError(text);
    }
    return ConvertBindObject(owner->bindItems[index].obj);
}

std::string LuaBehaviourProxy::GetBindName(int index) const {
    const Ref<Binder> owner = binder();
    return owner->bindItems.at(CheckIndex(index, owner->bindItems.size())).name;
}

Ref<EngineObject> LuaBehaviourProxy::GetBindOvaneObject(int index) const {
    return LuaBehaviourClassTool::GetBindOvaneObject(binder(), index);
}

void LuaBehaviourProxy::SetBindOvaneObject(int index, const Ref<EngineObject>& obj) {
    LuaBehaviourClassTool::SetBindOvaneObject(binder(), index, obj);
}

void LuaBehaviourProxy::listenEvent(const std::string& eventName,
                                    const ZqLua::EventNotifyCallback& callback) {
    // The instance is registered as the observer, and RemoveEventObserver later uses the same
    // table to drop its listeners. The flag spares teardown that call when nothing was ever
    // listened to.
    ZqLua::EventCenter::instance()->listen(eventName, callback, Value(luaInstance()));
    isListening = true;
}

void LuaBehaviourProxy::listen(const std::string& eventName, const Action& callback) {
    ZqLua::EventCenter::instance()->listen(eventName, callback, Value(luaInstance()));
    isListening = true;
}

void LuaBehaviourProxy::trigger(const std::string& eventName, const Value& value) {
    const Ref<ZqLua::EventCenter> centre = ZqLua::EventCenter::instance();
    // Nil triggers the event with no arguments and a table is passed on as a table. Any other
    // value is wrapped, so 5 arrives as a list holding just 5.
    if (value.IsNil()) {
        return centre->trigger(eventName, std::vector<Value>());
    }
    if (const Ref<LuaTable> table = value.AsObject<LuaTable>()) {
        return centre->trigger(eventName, table);
    }
    centre->trigger(eventName, std::vector<Value>{value});
}

void LuaBehaviourProxy::RemoveEventObserver() {
    if (isListening && HasInstance()) {
        ZqLua::EventCenter::instance()->RemoveObserver(Value(_luaInstance));
        isListening = false;
    }
}

RoutineHandle LuaBehaviourProxy::StartRoutineOnBinder(const Ref<Enumerator>& routine) {
    return binder()->StartRoutine(Steps(routine));
}

void LuaBehaviourProxy::StopRoutineOnBinder(const Value& handle) {
    const Ref<Binder> owner = binder();
    // A handle that is not a running routine, nil included, is ignored, and so is any handle once
    // the binder is gone.
    if (const RoutineHandle routine = handle.AsObject<RunningRoutine>(); routine && owner) {
        owner->StopRoutine(routine);
    }
}

std::string LuaBehaviourProxy::ToString() const {
    const Ref<Binder> owner = binder();
    return owner ? owner->sceneObject().Name() + ":LuaBehaviourProxy" : "LuaBehaviourProxy(Released)";
}

} // namespace LuaFramework
