#pragma once

#include "lua_host/behaviour/lua_behaviour_class_cache.h"
#include "lua_host/behaviour/script_behaviour_binder.h"

#include <set>

/// One binding that a behaviour class declares.
class ZQ_CLASS LuaBindingDesc final : public Engine::Object {
public:
    static constexpr std::string_view NAME_KEY_WORLD_SELF = ".";

    /// Reads one entry of the class's `bindings`.
    explicit LuaBindingDesc(const Engine::Ref<Engine::LuaTable>& entry);

    std::string attrName;
    Engine::TypeRef csType;
    /// The Lua class of a bound behaviour.
    std::string luaType;
    /// The child to look up, "." for the object itself, empty for none.
    std::string name;
    std::string notesText;
    std::string headText;
    bool list = false;

    ZQ_PROPERTY bool autoBinding() const { return !name.empty(); }
    ZQ_PROPERTY bool self() const { return name == NAME_KEY_WORLD_SELF; }
};

namespace LuaFramework {

/// The host's view of one behaviour class: its bindings and the notifiers that its events need.
class ZQ_CLASS LuaClassPlugin final : public Engine::Object {
public:
    /// Throws when a loaded class has no `bindings` table.
    explicit LuaClassPlugin(const Engine::Ref<LuaBehaviourClassCache>& cache);

    ZQ_PROPERTY const Engine::Ref<LuaBehaviourClassCache>& cache() const { return _cache; }
    int GetBindingsCount() const { return static_cast<int>(_bindDescItems.size()); }
    Engine::Ref<LuaBindingDesc> GetBindingDesc(int index) const;
    /// Every attribute name followed by a comma.
    ZQ_PROPERTY const std::string& attributeFingerprint() const { return _attributeFingerprint; }
    ZQ_NATIVE const std::set<const Engine::Type*>& eventNotifiers() const { return _eventNotifiers; }
    bool IsValid() const { return IsCacheValid(_cache); }
    static bool IsCacheValid(const Engine::Ref<LuaBehaviourClassCache>& cache);

    /// The notifier that delivers a kind, or none.
    static Engine::TypeRef GetEventNotifierType(LuaClassFunc kind);
    /// The notifier of the kind on the object, added when there is none and `createIfNull` is set.
    static Engine::Ref<Engine::Component> GetEventNotifier(const Engine::Ref<Engine::SceneObject>& object,
                                                           LuaClassFunc kind, bool createIfNull);
    /// The kind of that name, or `nil`.
    static LuaClassFunc toFuncEnum(const std::string& name);

private:
    Engine::Ref<LuaBehaviourClassCache> _cache;
    std::vector<Engine::Ref<LuaBindingDesc>> _bindDescItems;
    std::set<const Engine::Type*> _eventNotifiers;
    std::string _attributeFingerprint;
};

/// Builds and resolves a binder's bind list, attaches behaviours at run time and keeps an object's notifiers
/// in step with its class.
class ZQ_CLASS LuaBehaviourClassTool : public Engine::Object {
public:
    using Binder = ZqPlugins::ScriptBinding::ScriptBehaviourBinder;

    static void InitBindItems(const Engine::Ref<Binder>& binder,
                              const Engine::Ref<LuaBehaviourClassCache>& classCache,
                              Engine::Ref<LuaClassPlugin> luaClass, bool force, bool updateBinding,
                              bool checkLargZero);
    static void UpdateBinding(const Engine::Ref<Binder>& binder,
                              const Engine::Ref<LuaClassPlugin>& luaClassPlugin, int index, bool force);
    ZQ_NAME("GetBindOvaneObject") static Engine::Ref<Engine::EngineObject>
    GetBindOvaneObject(const Engine::Ref<Binder>& binder, int index);
    ZQ_NAME("SetBindOvaneObject") static void SetBindOvaneObject(const Engine::Ref<Binder>& binder, int index,
                                                            const Engine::Ref<Engine::EngineObject>& obj);
    static Engine::Ref<Engine::EngineObject> lookupObject(const Engine::Ref<Binder>& binder,
                                                          const Engine::Ref<LuaBindingDesc>& desc);
    static Engine::Ref<Engine::SceneObject> GetGameObject(const Engine::Ref<Engine::EngineObject>& obj);
    /// Without "(Clone)", and only the part after the last "." that does not begin the name.
    static std::string formLuaName(const std::string& name);
    static bool LuaFileIsExit(const std::string& name);
    static std::string GetComponentRoutPath(const Engine::Ref<Engine::Transform>& transform,
                                            const std::string& splitter);

    static Engine::Ref<Binder> AddLuaBehaviourUIPanel(const Engine::Ref<Engine::SceneObject>& obj);
    static Engine::Ref<Binder> AddLuaBehaviourUIPanel(const Engine::Ref<Engine::SceneObject>& obj,
                                                      const std::string& name);
    static Engine::Ref<Binder> SuperLuaBehaviour(const Engine::Ref<Engine::SceneObject>& obj,
                                                 const std::string& name);

    /// Gives the object exactly the notifiers that the plugin's class needs, all serving this binder.
    static void resetNotifierComponents(const Engine::Ref<Binder>& binder,
                                        const Engine::Ref<LuaClassPlugin>& plugin);

    /// Finds an active binder of the class on the object or below, or attaches one when asked; hands it to
    /// `callBack` and answers whether there is one.
    static bool ExitLuaBehaviour(const Engine::Ref<Engine::SceneObject>& obj, const std::string& name,
                                 bool addLuaBehaviourNotExit,
                                 const Engine::Delegate<void(const Engine::Ref<Binder>&)>& callBack);

private:
    static void StartBinder(const Engine::Ref<Binder>& binder, const std::string& name);
};

/// Attaches the behaviour named `LuafileName` when it is created.
class ZQ_CLASS LuaBehaviourAdd final : public Engine::ScriptBehaviour {
public:
    std::string LuafileName;
    std::vector<Engine::Ref<ZqPlugins::ScriptBinding::ScriptBehaviourBinder>> binderList;

    void BinderLoad();

protected:
    void OnCreate() override { BinderLoad(); }
};

} // namespace LuaFramework
