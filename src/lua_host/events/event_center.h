#pragma once

#include "lua_host/events/event_list_args.h"
#include "runtime/containers.h"

namespace ZqLua {

/// The callbacks of one event name of one owner: those that take the arguments run first, in the order
/// registered, then the plain ones.
class ZQ_CLASS ListEventCallBack final : public Engine::Object {
public:
    void listen(const EventNotifyCallback& callback) { _ListCallback.push_back(callback); }
    void listen(const Engine::Action& callback) { _ListActionCallback.push_back(callback); }
    /// The first callback that throws ends the delivery to this owner.
    void trigger(const Engine::Ref<EventListArgs>& args) const;
    /// "[name]" for each callback, those with arguments first.
    std::string DisplayToString() const;
    /// The name of what a callback is bound to: for a Lua function its handle's short text, empty when the
    /// function is no longer held.
    static std::string getLuaDeepName(const Engine::Ref<Engine::Object>& target);

private:
    std::vector<EventNotifyCallback> _ListCallback;
    std::vector<Engine::Action> _ListActionCallback;
};

/// One owner's callbacks by event name.
class ZQ_CLASS EventObserver final : public Engine::Object {
public:
    bool Active = true;

    void listen(const std::string& eventName, const EventNotifyCallback& callback);
    void listen(const std::string& eventName, const Engine::Action& callback);
    void trigger(const std::string& eventName, const Engine::Ref<EventListArgs>& args) const;
    /// A line "name = [callback]..." for each event name, in the order the names came.
    std::string DisplayToString() const;

private:
    Engine::Ref<ListEventCallBack>& Callbacks(const std::string& eventName);

    Engine::OrderedMap<std::string, Engine::Ref<ListEventCallBack>> _DicEventCallback;
};

/// The process-wide message board of the framework and the scripts: owners register callbacks under event
/// names, and a trigger reaches the callbacks of that name of every owner still registered. A script table is
/// one owner however many handles of it there are.
class ZQ_CLASS EventCenter final : public Engine::Object {
public:
    ZQ_PROPERTY static Engine::Ref<EventCenter> instance();

    void listen(const std::string& eventName, const EventNotifyCallback& callback,
                const Engine::Value& target);
    void listen(const std::string& eventName, const Engine::Action& callback, const Engine::Value& target);
    /// A name and one Lua table hand on the table's array part; any other arguments go as they are.
    void trigger(const std::string& eventName, const Engine::Ref<Engine::LuaTable>& luaTable);
    void trigger(const std::string& eventName, const Engine::Params<Engine::Value>& args);
    bool ExistObserver(const Engine::Value& obj) const;
    void RemoveObserver(const Engine::Value& obj);
    void ClearAllObserver();
    /// A dump of the board for debugging: a header with the number of owners, then each owner with its
    /// event names and the callbacks of each.
    static std::string DisplayToString();

private:
    struct Entry {
        Engine::Value owner;
        Engine::Ref<EventObserver> observer;
    };

    Engine::Ref<EventObserver> ObserverFor(const std::string& eventName, bool hasCallback,
                                           const Engine::Value& target);
    template <class MakeArgs>
    void Deliver(const std::string& eventName, MakeArgs makeArgs);
    int Find(const Engine::Value& owner) const;

    /// In the order that owners came, a new owner taking the place of the one removed last.
    std::vector<std::optional<Entry>> _DicEventObserver;
    std::vector<int> _freed;
};

} // namespace ZqLua
