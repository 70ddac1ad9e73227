#include "core/threads/task_queue.h"

#include "host/application.h"
#include "scene/time.h"

#include <chrono>

namespace ZqFrame {
namespace {

constexpr int FallbackFrameRate = 60;
constexpr double FrameShare = 0.8;

} // namespace

void TaskQueue::PostTask(const Engine::Ref<Engine::EngineObject>& lifeCircleTarget, std::string name,
                         Engine::Action job, int priority) {
    const auto place =
        std::ranges::find_if(_taskList, [priority](const Task& task) { return task.priority <= priority; });
    _taskList.insert(place, {lifeCircleTarget, std::move(job), std::move(name), priority});
}

void TaskQueue::LateTick() {
    if (!_taskList.empty()) {
        int rate = Engine::Application::TargetFrameRate();
        if (rate < 1 || rate > FallbackFrameRate) {
            rate = FallbackFrameRate;
        }
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(FrameShare / rate);
        do {
            Task task = std::move(_taskList.back());
            _taskList.pop_back();
            if (task.ovaneObj) {
                task.action.CallIfSet();
            }
        } while (!_taskList.empty() && std::chrono::steady_clock::now() < deadline);
    }
    _currUpdateTime = Engine::Time::RealtimeSinceStartup();
}

} // namespace ZqFrame
