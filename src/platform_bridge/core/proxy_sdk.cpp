/*
 * Connects scripts on the main thread with the platform's services and with events from the
 * platform's threads. Registering stores a callback under an event name; DispatchEvent copies the
 * matching listeners and their argument into a task queue, which Update runs. Outgoing calls go
 * either through the action and query tables or through the generic channel that initAPI picks by
 * platform. One lock covers the registry, the queue and the task numbers, and it is released
 * before a listener, an action or the channel runs.
 */
#include "platform_bridge/core/proxy_sdk.h"

#include "host/application.h"
#include "platform_bridge/core/sdk_android_action.h"
#include "platform_bridge/core/sdk_ios_action.h"
#include "runtime/console.h"

namespace kp {

ProxySDK::ProxySDK() : SDKParam(Engine::New<ProxySDKParam>()), SDKAction(Engine::New<ProxySDKAction>()) {}

Engine::Ref<ProxySDK> ProxySDK::getInstance() {
    // Never destroyed: the platform's threads may still raise events while the process ends.
    static const auto* singleInstance = new Engine::Ref<ProxySDK>(Engine::New<ProxySDK>());
    return *singleInstance;
}

ProxySDK::Registry ProxySDK::events() {
    const std::scoped_lock lock(_lock);
    return _events;
}

void ProxySDK::Setevents(Registry registry) {
    Registry old;
    {
        const std::scoped_lock lock(_lock);
        old = std::exchange(_events, std::move(registry));
    }
    // The replaced listeners go here, with no lock held, in case letting one go reaches into the bridge.
}

// Tasks of a batch that Update is running still count as queued, since Update takes them off only
// at its end.
std::vector<Engine::Action> ProxySDK::QueuedTasks() {
    const std::scoped_lock lock(_lock);
    std::vector<Engine::Action> tasks;
    tasks.reserve(_TaskInMainThread.size());
    for (const Task& task : _TaskInMainThread) {
        tasks.push_back(task.run);
    }
    return tasks;
}

void ProxySDK::Replace(const std::string& eventName, const Listener& callback) {
    if (eventName.empty()) {
        return;
    }
    // Erasing first moves a name that is registered again to the end of the registry's walking
    // order.
    _events.erase(eventName);
    _events[eventName] = {callback};
}

void ProxySDK::AddEvent(const std::string& eventName, const Listener& callback, const std::string& str,
                        const std::string& json) {
    // The listener goes in before the action runs, because DispatchEvent drops an event that has
    // no listener at that moment.
    if (callback) {
        const std::scoped_lock lock(_lock);
        Replace(eventName, callback);
    }
    SDKAction->doAction(eventName, str, json);
}

void ProxySDK::AddEventExt(const std::string& eventName, const Listener& callback,
                           const std::string& jsonStr) {
    initAPI();
    if (!_api) {
        return;
    }
    if (callback) {
        const std::scoped_lock lock(_lock);
        Replace(eventName, callback);
    }
    _api->OvaneSendMessage(eventName, jsonStr);
}

void ProxySDK::listenerEvent(const std::string& eventName, const Listener& callback) {
    initAPI();
    if (!callback || !_api) {
        return;
    }
    const std::scoped_lock lock(_lock);
    Replace(eventName, callback);
}

// Calls that DispatchEvent has already queued hold their own copies of the listeners, so they
// still run after the removal.
void ProxySDK::RemoveEvent(const std::string& eventName) {
    const std::scoped_lock lock(_lock);
    _events.erase(eventName);
}

void ProxySDK::RemoveEvent(const std::string& eventName, const Listener& callback) {
    const std::scoped_lock lock(_lock);
    const auto found = _events.find(eventName);
    if (found == _events.end()) {
        return;
    }
    auto& listeners = found->second;
    if (!Engine::RemoveListener(listeners, callback)) {
        return;
    }
    if (listeners.empty()) {
        _events.erase(found);
    }
}

void ProxySDK::RemoveAllEvents() {
    const std::scoped_lock lock(_lock);
    _events.clear();
}

void ProxySDK::DispatchEvent(const std::string& eventName, const std::string& arg) {
    if (eventName.empty()) {
        return;
    }
    const std::scoped_lock lock(_lock);
    const auto found = _events.find(eventName);
    if (found == _events.end()) {
        return;
    }
    // The copies of the listeners move into the queue, so this thread releases nothing of theirs.
    for (const Listener& listener : found->second) {
        // Numbers rise in queue order, as both change under the lock: with _nextTask at 5, two
        // listeners become tasks 5 and 6.
        _TaskInMainThread.push_back({_nextTask++, Engine::Action([listener, arg] { listener(arg); })});
    }
}

std::string ProxySDK::getParam(const std::string& name, const std::string& param) {
    return SDKParam->getParam(name, param);
}

bool ProxySDK::getBool(const std::string& name, const std::string& param) {
    return SDKParam->getBool(name, param);
}

std::string ProxySDK::GetString(const std::string& key, const std::string& param) {
    initAPI();
    return _api ? _api->GetString(key, param) : "";
}

bool ProxySDK::GetBoolean(const std::string& key, const std::string& param) {
    initAPI();
    return _api && _api->GetBoolean(key, param);
}

int ProxySDK::GetInt(const std::string& key, const std::string& param) {
    initAPI();
    return _api ? _api->GetInt(key, param) : -1;
}

void ProxySDK::AddTaskInMainThread(const Engine::Action& task) {
    const std::scoped_lock lock(_lock);
    _TaskInMainThread.push_back({_nextTask++, task});
}

void ProxySDK::RemoveTaskInMainThread(const Engine::Action& task) {
    RemoveTaskInMainThread(task, Engine::Occurrence::Last);
}

void ProxySDK::RemoveTaskInMainThread(const Engine::Action& task, Engine::Occurrence which) {
    const std::scoped_lock lock(_lock);
    Engine::RemoveListener(_TaskInMainThread, task, &Task::run, which);
}

void ProxySDK::Update() {
    // The running batch is still in the queue, so a nested call would run its tasks a second time.
    if (_updating) {
        return;
    }
    std::vector<Task> batch;
    {
        const std::scoped_lock lock(_lock);
        // A copy, so a task that is removed from the queue during the run is still called from
        // this batch.
        batch = _TaskInMainThread;
    }
    if (batch.empty()) {
        return;
    }
    {
        // Cleared however the batch ends, a script's error included.
        struct Running {
            bool& flag;
            explicit Running(bool& flag) : flag(flag) { flag = true; }
            ~Running() { flag = false; }
        } running(_updating);
        for (const Task& task : batch) {
            // A failing task is passed over without a line: the listener's owner reports its own errors,
            // and the platform's other events of the frame still arrive.
            try {
                task.run();
            } catch (const std::exception&) {
            }
        }
    }
    const std::scoped_lock lock(_lock);
    const std::uint64_t last = batch.back().number;
    // Goes by number, not by count, because tasks may change the queue while they run. Say the
    // batch was 5, 6 and 7, task 5 removed 6 and queued 8: dropping the first three entries would
    // lose 8 unrun, while this drops 5 and 7 and keeps 8.
    std::erase_if(_TaskInMainThread, [last](const Task& task) { return task.number <= last; });
}

void ProxySDK::initAPI() {
    if (_api) {
        return;
    }
    switch (Engine::Application::Platform()) {
    case Engine::RuntimePlatform::Android:
        _api = Engine::New<qv::android::SDKAndroidAction>();
        break;
    case Engine::RuntimePlatform::IOS:
        _api = Engine::New<qv::iOS::SDKiOSAction>();
        break;
    // _api stays null here, so each later call looks at the platform again and the callers fall
    // back to their answers for no channel.
    default:
        break;
    }
}

void ProxySDK::Log(const std::string& text) {
    if (isDebug) {
        Engine::Console::Log("ProxySDK:" + text);
    }
}

} // namespace kp
