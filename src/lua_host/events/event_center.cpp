#include "lua_host/events/event_center.h"

#include "core/log/diagnostic.h"
#include "lua/lua_exception.h"
#include "runtime/console.h"

#include <algorithm>

namespace ZqLua {

using namespace Engine;

Ref<EventListArgs> EventListArgs::NewInstance(const Engine::Params<Value>& args) {
    const auto made = New<EventListArgs>();
    for (const Value& arg : args) {
        made->Push(arg);
    }
    return made;
}

Ref<EventListArgs> EventListArgs::NewInstance(const Ref<LuaTable>& luaTable) {
    return NewInstance(Engine::Params<Value>(luaTable ? luaTable->ToArray() : std::vector<Value>()));
}

void EventListArgs::Push(const Value& arg) {
    if (!arg.IsNil()) {
        listArgs.push_back(arg);
    }
}

Value EventListArgs::GetValueByIndex(int index) const {
    if (index < 0) {
        throw RangeError("An event argument's index cannot be negative.");
    }
    return index < Length() ? listArgs[index] : Value();
}

void ListEventCallBack::trigger(const Ref<EventListArgs>& args) const {
    for (const EventNotifyCallback& callback : std::vector(_ListCallback)) {
        callback(args);
    }
    for (const Action& callback : std::vector(_ListActionCallback)) {
        callback();
    }
}

std::string ListEventCallBack::DisplayToString() const {
    std::string text;
    for (const EventNotifyCallback& callback : _ListCallback) {
        text += "[" + getLuaDeepName(callback.Target()) + "]";
    }
    for (const Action& callback : _ListActionCallback) {
        text += "[" + getLuaDeepName(callback.Target()) + "]";
    }
    return text;
}

std::string ListEventCallBack::getLuaDeepName(const Ref<Object>& target) {
    if (!target) {
        return {};
    }
    const Ref<LuaDelegate> bound = target.As<LuaDelegate>();
    if (!bound) {
        return target->ToString();
    }
    if (!bound->func || bound->func->Reference() < 1) {
        return {};
    }
    // Handles carry no name of their own, so the short form of the handle's type stands for it.
    std::string text = bound->func->ToString();
    if (const std::size_t dot = text.rfind('.'); dot != std::string::npos && dot > 0) {
        text.erase(0, dot + 1);
    }
    return text;
}

Ref<ListEventCallBack>& EventObserver::Callbacks(const std::string& eventName) {
    Ref<ListEventCallBack>& callbacks = _DicEventCallback[eventName];
    if (!callbacks) {
        callbacks = New<ListEventCallBack>();
    }
    return callbacks;
}

void EventObserver::listen(const std::string& eventName, const EventNotifyCallback& callback) {
    Callbacks(eventName)->listen(callback);
}

void EventObserver::listen(const std::string& eventName, const Action& callback) {
    Callbacks(eventName)->listen(callback);
}

void EventObserver::trigger(const std::string& eventName, const Ref<EventListArgs>& args) const {
    if (const auto found = _DicEventCallback.find(eventName); found != _DicEventCallback.end()) {
        found->second->trigger(args);
    }
}

std::string EventObserver::DisplayToString() const {
    std::string text;
    for (const auto& [name, callbacks] : _DicEventCallback) {
        text += name + " = " + callbacks->DisplayToString() + "\n";
    }
    return text;
}

Ref<EventCenter> EventCenter::instance() {
    static const Ref<EventCenter> board = New<EventCenter>();
    return board;
}

int EventCenter::Find(const Value& owner) const {
    for (std::size_t i = 0; i < _DicEventObserver.size(); ++i) {
        if (_DicEventObserver[i] && _DicEventObserver[i]->owner == owner) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Ref<EventObserver> EventCenter::ObserverFor(const std::string& eventName, bool hasCallback,
                                            const Value& target) {
    if (eventName.empty()) {
        Console::LogError("EventCenter Listen 参数 eventName 为空!");
        return nullptr;
    }
    if (!hasCallback) {
        Console::LogError("EventCenter Listen 参数 callback为null!");
        return nullptr;
    }
    if (target.IsNil()) {
        Console::LogError("EventCenter Listen 参数 target为null!");
        return nullptr;
    }
    if (const int known = Find(target); known >= 0) {
        return _DicEventObserver[known]->observer;
    }
    Entry entry{target, New<EventObserver>()};
    const Ref<EventObserver> observer = entry.observer;
    if (_freed.empty()) {
        _DicEventObserver.emplace_back(std::move(entry));
    } else {
        _DicEventObserver[_freed.back()] = std::move(entry);
        _freed.pop_back();
    }
    return observer;
}

void EventCenter::listen(const std::string& eventName, const EventNotifyCallback& callback,
                         const Value& target) {
    if (const auto observer = ObserverFor(eventName, static_cast<bool>(callback), target)) {
        observer->listen(eventName, callback);
    }
}

void EventCenter::listen(const std::string& eventName, const Action& callback, const Value& target) {
    if (const auto observer = ObserverFor(eventName, static_cast<bool>(callback), target)) {
        observer->listen(eventName, callback);
    }
}

template <class MakeArgs>
void EventCenter::Deliver(const std::string& eventName, MakeArgs makeArgs) {
    std::vector<Ref<EventObserver>> snapshot;
    for (const std::optional<Entry>& entry : _DicEventObserver) {
        if (entry) {
            snapshot.push_back(entry->observer);
        }
    }
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        if (!snapshot[i]->Active) {
            continue;
        }
        try {
            snapshot[i]->trigger(eventName, makeArgs());
        } catch (const std::exception& error) {
            LuaException::Show(error);
            ZqFrame::Diagnostic::Error("Error trigger " + std::to_string(i) + " eventName:" + eventName +
                                           " Error:" + error.what(),
                                       true);
            ZqFrame::Diagnostic::Error(error, true);
        }
    }
}

void EventCenter::trigger(const std::string& eventName, const Engine::Params<Value>& args) {
    Deliver(eventName, [&args] { return EventListArgs::NewInstance(args); });
}

void EventCenter::trigger(const std::string& eventName, const Ref<LuaTable>& luaTable) {
    Deliver(eventName, [&luaTable] { return EventListArgs::NewInstance(luaTable); });
}

bool EventCenter::ExistObserver(const Value& obj) const {
    return !obj.IsNil() && Find(obj) >= 0;
}

void EventCenter::RemoveObserver(const Value& obj) {
    if (obj.IsNil()) {
        Console::LogError("IgnoreScope 对象为空,请检查传入参数");
        return;
    }
    const int known = Find(obj);
    if (known < 0) {
        return;
    }
    _DicEventObserver[known]->observer->Active = false;
    _DicEventObserver[known].reset();
    _freed.push_back(known);
}

void EventCenter::ClearAllObserver() {
    // The observers stay active: a trigger that is running delivers to the rest of its snapshot.
    _DicEventObserver.clear();
    _freed.clear();
}

std::string EventCenter::DisplayToString() {
    const Ref<EventCenter> board = instance();
    const auto owners =
        std::ranges::count_if(board->_DicEventObserver, [](const auto& entry) { return entry.has_value(); });
    std::string text = "[" + board->GetType().FullName() + " num:" + std::to_string(owners) + "]\n";
    int number = 0;
    for (const std::optional<Entry>& entry : board->_DicEventObserver) {
        if (entry) {
            // Table handles have no name, so a script table shows as its handle's text, like any other owner.
            text += std::to_string(number++) + ") <" + entry->owner.ToString() + ">\n" +
                    entry->observer->DisplayToString() + "\n";
        }
    }
    return text;
}

} // namespace ZqLua
