/*
 * Tracks asynchronous jobs and reports when all are done. Adding a job wraps its finished
 * callback, so a job that turns done makes the manager check the whole list again and run its own
 * callback if nothing is pending.
 */
#include "core/services/wait_service.h"

#include "runtime/containers.h"

namespace ZqFrame {

using Engine::Ref;

void WaitService::SetIsDone(bool done) {
    // The new state is stored before the callback runs, because the manager's check reads `IsDone`
    // from inside it. Setting true twice calls back once; a job must go back to false before it
    // can report again.
    const bool wasDone = std::exchange(_isDone, done);
    if (!wasDone && done) {
        FinishedCallback.CallIfSet();
    }
}

Ref<WaitServiceManager> WaitServiceManager::Instance() {
    static const Ref<WaitServiceManager> instance = Engine::New<WaitServiceManager>();
    return instance;
}

bool WaitServiceManager::AddService(const Ref<WaitService>& service) {
    if (!service || ContainsService(service)) {
        return false;
    }
    // The callback already set is kept and runs first. The manager is held weakly, so the job does
    // not keep it alive, and the check is skipped once it is gone. A callback assigned to the job
    // after this replaces the hook.
    const Engine::Action previous = service->FinishedCallback;
    const Engine::Weak<WaitServiceManager> manager(this);
    service->FinishedCallback = [previous, manager] {
        previous.CallIfSet();
        if (const Ref<WaitServiceManager> owner = manager.Lock()) {
            owner->CheckAllState();
        }
    };
    _serviceList.push_back(service);
    return true;
}

bool WaitServiceManager::RemoveService(const Ref<WaitService>& service) {
    return Engine::RemoveFirst(_serviceList, service);
}

bool WaitServiceManager::StopAndRemoveService(const Ref<WaitService>& service) {
    if (!service) {
        return false;
    }
    service->Stop();
    return RemoveService(service);
}

bool WaitServiceManager::ContainsService(const Ref<WaitService>& service) const {
    return Engine::IndexOf(_serviceList, service) >= 0;
}

void WaitServiceManager::StartAll() {
    // A copy is walked because a job may finish inside `Start`, and its callbacks may then add or
    // remove jobs.
    for (const Ref<WaitService>& service : std::vector(_serviceList)) {
        if (service) {
            service->Start();
        }
    }
}

void WaitServiceManager::StopAll() {
    for (const Ref<WaitService>& service : std::vector(_serviceList)) {
        if (service) {
            service->Stop();
        }
    }
}

void WaitServiceManager::Clear() {
    StopAll();
    _serviceList.clear();
}

bool WaitServiceManager::IsAllFinished() const {
    return std::ranges::all_of(_serviceList,
                               [](const Ref<WaitService>& service) { return service && service->IsDone(); });
}

void WaitServiceManager::CheckAllState() {
    if (IsAllFinished()) {
        AllFinishedCallback.CallIfSet();
    }
}

} // namespace ZqFrame
