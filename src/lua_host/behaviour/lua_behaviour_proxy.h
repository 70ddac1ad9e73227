#pragma once

#include "lua_host/behaviour/lua_behaviour_class_cache.h"
#include "lua_host/behaviour/script_behaviour_binder.h"
#include "lua_host/events/event_list_args.h"
#include "scene/routine.h"

namespace LuaFramework {

/// The script side of a binder: it loads the binder's class once per name, makes the Lua instance, hands it
/// the object and its bound values, and delivers the binder's and the notifiers' events to it by kind.
class ZQ_CLASS LuaBehaviourProxy final : public Engine::Object,
                                         public ZqPlugins::ScriptBinding::IScriptBehaviourProxy {
public:
    using Binder = ZqPlugins::ScriptBinding::ScriptBehaviourBinder;

    ZQ_NATIVE explicit LuaBehaviourProxy(const Engine::Ref<Binder>& binder) : _binder(binder) {}

    static Engine::Ref<ZqPlugins::ScriptBinding::IScriptBehaviourProxy>
    CreateInstance(const Engine::Ref<Binder>& binder);

    static constexpr bool WeakAssetEnabled = true;

    ZQ_PROPERTY std::string luaName() const;
    ZQ_PROPERTY void SetluaName(std::string name);
    void Init(std::string name) { SetluaName(std::move(name)); }
    ZQ_PROPERTY Engine::Ref<Binder> binder() const { return _binder.Lock(); }
    Engine::Ref<Binder> GetBinder() const { return binder(); }
    ZQ_PROPERTY Engine::Ref<Engine::SceneObject> gameObject() const;
    ZQ_PROPERTY Engine::Ref<Engine::Transform> transform() const;
    ZQ_PROPERTY const Engine::Ref<LuaBehaviourClassCache>& luaClass() const { return _luaClass; }
    ZQ_PROPERTY Engine::Ref<Engine::LuaTable> luaInstance();

    void checkLuaClass();
    void loadClass();
    void checkLuaInstance();
    /// The object is a loaded template that stands in no scene.
    bool IsAssetObject() const;

    Engine::Value GetScriptHandle() override;
    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;
    /// Delivers both teardown kinds and lets go of the instance even when a script fails, then reports.
    void OnTeardown() override;
    void UpdateInEditor() override {}
    void OnPooledAlloc(const Engine::Value& spawner) override;
    void OnPooledGet() override;
    void OnPooledRelease() override;
    void Raise(LuaClassFunc kind, const Engine::Params<Engine::Value>& arguments) override;
    ZQ_NATIVE ResolvedCall Resolve(LuaClassFunc kind) override;

    /// The value of binding `index`: another behaviour's instance, a list, or the object.
    Engine::Value GetBindObject(int index);
    std::string GetBindName(int index) const;
    Engine::Ref<Engine::EngineObject> GetBindOvaneObject(int index) const;
    void SetBindOvaneObject(int index, const Engine::Ref<Engine::EngineObject>& obj);

    void listenEvent(const std::string& eventName, const ZqLua::EventNotifyCallback& callback);
    void listen(const std::string& eventName, const Engine::Action& callback);
    void trigger(const std::string& eventName, const Engine::Value& value = {});
    void RemoveEventObserver();

    ZQ_NAME("StartRoutine") Engine::RoutineHandle
    StartRoutineOnBinder(const Engine::Ref<Engine::Enumerator>& routine);
    ZQ_NAME("StopRoutine") void StopRoutineOnBinder(const Engine::Value& handle);

    std::string ToString() const override;

    void forceDispacthEvent(LuaClassFunc kind);
    void dispacthEvent(LuaClassFunc kind);
    /// Calls the kind's function with the instance and the arguments, while the binder is enabled.
    void tryBeginCall(LuaClassFunc kind, const Engine::Params<Engine::Value>& arguments);

private:
    bool HasInstance() const { return _luaInstance && _luaInstance->Reference() > 0; }
    bool IsBinderEnabled() const;
    /// Lists of a binding become tables; one that holds itself is refused.
    Engine::Value ConvertBindObject(const Engine::Ref<Engine::EngineObject>& object, int depth = 0) const;
    void registObjectEvent();
    void SetInstance(Engine::Ref<Engine::LuaTable> instance);
    void ScriptChanged() const;

    Engine::Weak<Binder> _binder;
    Engine::Ref<LuaBehaviourClassCache> _luaClass;
    Engine::Ref<Engine::LuaTable> _luaInstance;
    bool isListening = false;
    bool isAwaked = false;
};

} // namespace LuaFramework
