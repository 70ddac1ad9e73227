#pragma once

#include "platform_bridge/core/i_sdk_action.h"
#include "platform_bridge/core/proxy_sdk_tables.h"
#include "runtime/containers.h"
#include "runtime/delegate.h"
#include "runtime/listeners.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace kp {

/// The one entry point through which scripts reach the platform's services: listeners by event name, named
/// actions and queries, the generic native channel, and the hand-off of events from platform threads to the
/// main thread, where `Update` runs them once a frame.
///
/// Platform threads call only `DispatchEvent`, `getInstance` and `Log`; everything else is for the main
/// thread. One lock guards the listeners and the task queue; no listener or task runs while it is held.
class ZQ_CLASS ProxySDK : public Engine::Object {
public:
    using Listener = Engine::Delegate<void(std::string)>;
    /// Walked in the order in which the names were entered.
    using Registry = Engine::OrderedMap<std::string, std::vector<Listener>>;

    /// `Log` writes only while this is set.
    static inline bool isDebug = true;

    Engine::Ref<ProxySDKParam> SDKParam;
    Engine::Ref<ProxySDKAction> SDKAction;

    ProxySDK();

    /// Listeners by event name: a copy taken under the lock, and a whole new registry put in under it.
    ZQ_PROPERTY Registry events();
    ZQ_PROPERTY void Setevents(Registry registry);

    /// The process's bridge, made at the first call from whichever thread asks first. Platform events reach
    /// only this one.
    ZQ_PROPERTY static Engine::Ref<ProxySDK> getInstance();

    /// Makes the callback, when given, the only listener of the event, then runs the action of that name. An
    /// empty name stands for an absent one: nothing is registered under it.
    void AddEvent(const std::string& eventName, const Listener& callback, const std::string& str,
                  const std::string& json);
    /// With a channel: makes the callback, when given, the only listener, then sends the name and the text.
    void AddEventExt(const std::string& eventName, const Listener& callback, const std::string& jsonStr);
    /// With a channel and a callback: makes it the only listener, and starts nothing.
    void listenerEvent(const std::string& eventName, const Listener& callback);
    void RemoveEvent(const std::string& eventName);
    /// Removes the first equal listener; the name goes with its last listener.
    void RemoveEvent(const std::string& eventName, const Listener& callback);
    void RemoveAllEvents();

    /// From any thread: queues a call of each listener of the event with the argument, for the next `Update`.
    /// An event without listeners, or without a name, is dropped.
    void DispatchEvent(const std::string& eventName, const std::string& arg);

    std::string getParam(const std::string& name, const std::string& param);
    bool getBool(const std::string& name, const std::string& param);

    /// The channel's answers; "", false and -1 without a channel.
    std::string GetString(const std::string& key, const std::string& param);
    bool GetBoolean(const std::string& key, const std::string& param);
    int GetInt(const std::string& key, const std::string& param);

    /// The two sides of the event `TaskInMainThread`: a task joins the queue, or its last occurrence leaves
    /// it.
    void AddTaskInMainThread(const Engine::Action& task);
    /// The last queued one, where the same task is queued more than once.
    void RemoveTaskInMainThread(const Engine::Action& task);
    ZQ_NATIVE void RemoveTaskInMainThread(const Engine::Action& task, Engine::Occurrence which);
    /// The tasks queued now, in order.
    ZQ_NATIVE std::vector<Engine::Action> QueuedTasks();

    /// Runs the tasks queued so far, with no lock held, and takes them off the queue. A task that fails is
    /// passed over without a log line and the others still run. Tasks queued meanwhile wait for the next
    /// call; a call from inside a task returns at once.
    void Update();

    /// Chooses the channel once: Android's Java library or the iPhone's fixed answers; none elsewhere.
    void initAPI();

    /// "ProxySDK:" + text on the engine's log, while `isDebug` is set. From any thread.
    static void Log(const std::string& text);

private:
    struct Task {
        std::uint64_t number;
        Engine::Action run;
    };

    /// Makes the callback the only listener of the name; an absent (empty) name gets none. The caller holds
    /// the lock.
    void Replace(const std::string& eventName, const Listener& callback);

    std::recursive_mutex _lock;
    Registry _events;
    std::vector<Task> _TaskInMainThread;
    std::uint64_t _nextTask = 0;
    bool _updating = false;
    Engine::Ref<ISDKAction> _api;
};

} // namespace kp
