#pragma once

#include "lua/lua_handles.h"
#include "runtime/containers.h"

namespace ZqLua {

/// The values handed to event-centre listeners. Nil values are never stored, so the others close up.
class ZQ_CLASS EventListArgs final : public Engine::Object {
public:
    EventListArgs() = default;

    /// One Lua table gives its array part; any other arguments are taken as they are.
    static Engine::Ref<EventListArgs> NewInstance(const Engine::Ref<Engine::LuaTable>& luaTable);
    static Engine::Ref<EventListArgs> NewInstance(const Engine::Params<Engine::Value>& args);

    void Push(const Engine::Value& arg);
    ZQ_PROPERTY int Length() const { return static_cast<int>(listArgs.size()); }
    /// None at or past the end.
    Engine::Value GetValueByIndex(int index) const;
    ZQ_NAME("get_Item") Engine::Value GetItem(int index) const { return GetValueByIndex(index); }

    ZQ_NATIVE std::vector<Engine::Value> listArgs;
};

using EventNotifyCallback =
    Engine::Delegate<void(const Engine::Ref<EventListArgs>&), struct EventNotifyCallbackTag>;

} // namespace ZqLua
