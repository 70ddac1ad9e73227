#pragma once

#include "core/objects/zq_behaviour.h"
#include "lua_host/behaviour/i_script_behaviour_proxy.h"
#include "lua_host/pool/i_poolable.h"

namespace ZqPlugins::ScriptBinding {

/// One object that a behaviour class works with, under the name that the class gives it.
struct ZQ_CLASS ScriptBindItem {
    std::string name;
    Engine::Ref<Engine::EngineObject> obj;
};

/// Ties a scene object to an instance of the Lua class `scriptName`, and hands the class the objects of
/// `bindItems`, in the order of the class's bindings.
class ZQ_CLASS ScriptBehaviourBinder final : public ZqFrame::ZqBehaviour, public ZqFrame::IPoolable {
public:
    using ProxyCreator =
        Engine::Delegate<Engine::Ref<IScriptBehaviourProxy>(const Engine::Ref<ScriptBehaviourBinder>&),
                         struct ProxyCreatorTag>;

    /// Makes the script side of a binder; the Lua host installs it.
    static inline ProxyCreator proxyCreator;

    std::string scriptName;
    /// Kept for scripts.
    Engine::Ref<Engine::EngineObject> scriptAssets;
    std::vector<ScriptBindItem> bindItems;

    /// Made at the first read, kept until the binder is destroyed.
    ZQ_PROPERTY const Engine::Ref<IScriptBehaviourProxy>& proxy();
    ZQ_PROPERTY int ReleaseFrame() const { return 0; }

    /// Unique to what its script side would call: it changes with the proxy, the instance or the class.
    std::uint64_t scriptVersion() const { return _scriptVersion; }
    void ScriptChanged();

    std::string ToString() const override { return scriptName; }

    void OnPooledAlloc(const Engine::Ref<Engine::Component>& spawner) override;
    void OnPooledGet() override;
    void OnPooledRelease() override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnActivate() override;
    void OnDeactivate() override;
    /// Tears the script side down, then releases the list, also when the script fails.
    void OnTeardown() override;

private:
    Engine::Ref<IScriptBehaviourProxy> _proxy;
    std::uint64_t _scriptVersion = 0;
};

/// Holds the objects of one list binding.
class ZQ_CLASS ObjectArray final : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::EngineObject>> array;
};

} // namespace ZqPlugins::ScriptBinding
