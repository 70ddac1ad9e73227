#pragma once

#include "runtime/delegate.h"

#include <vector>

namespace ZqFrame {

/// An asynchronous job that ends in a "done" state.
class ZQ_CLASS WaitService : public Engine::Object {
public:
    /// Runs whenever `IsDone` turns from false to true.
    Engine::Action FinishedCallback;

    ZQ_PROPERTY bool IsDone() const { return _isDone; }
    ZQ_PROPERTY void SetIsDone(bool done);

    virtual void Start() = 0;
    virtual void Stop() = 0;

private:
    bool _isDone = false;
};

/// Tracks jobs and tells when all of them are done.
class ZQ_CLASS WaitServiceManager : public Engine::Object {
public:
    ZQ_PROPERTY static Engine::Ref<WaitServiceManager> Instance();

    Engine::Action AllFinishedCallback;

    /// False for none or for one already tracked.
    bool AddService(const Engine::Ref<WaitService>& service);
    bool RemoveService(const Engine::Ref<WaitService>& service);
    bool StopAndRemoveService(const Engine::Ref<WaitService>& service);
    bool ContainsService(const Engine::Ref<WaitService>& service) const;
    /// The first job whose class is exactly T.
    template <class T>
    Engine::Ref<WaitService> GetService() const {
        for (const Engine::Ref<WaitService>& service : _serviceList) {
            if (const WaitService* job = service.Stored(); job && typeid(*job) == typeid(T)) {
                return service;
            }
        }
        return nullptr;
    }
    void StartAll();
    void StopAll();
    /// Stops all, then forgets them.
    void Clear();
    /// True for no jobs.
    ZQ_PROPERTY bool IsAllFinished() const;
    /// Runs `AllFinishedCallback` when all are done.
    void CheckAllState();

private:
    std::vector<Engine::Ref<WaitService>> _serviceList;
};

} // namespace ZqFrame
