/*
 * Sets `Count` virtual `Tick` calls on plain heap objects against `FrameLoop::RunFrame` with as
 * many scene objects, which carry a `Ticker` and a `ScriptBehaviour` apiece. `MeasureTick` builds
 * both populations before it calls `Compare`, so their setup stays out of the two callables.
 */
#include "measure.h"
#include "scene/behaviour.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"

#include <benchmark/benchmark.h>

namespace Bench {
namespace {

using namespace Engine;

constexpr int Count = 10'000;

struct Ticker : Behaviour {
    int ticks = 0;
    // Passing the counter to `DoNotOptimize` keeps the compiler from dropping the increment.
    void Tick() override { benchmark::DoNotOptimize(++ticks); }
};

struct Plain {
    int ticks = 0;
    virtual ~Plain() = default;
    virtual void Tick() { benchmark::DoNotOptimize(++ticks); }
};

/// As many behaviours again have no `Tick`, and must cost nothing.
Comparison MeasureTick() {
    std::vector<std::unique_ptr<Plain>> plain;
    for (int i = 0; i < Count; ++i) {
        plain.push_back(std::make_unique<Plain>());
    }
    for (int i = 0; i < Count; ++i) {
        const Ref<SceneObject> object = New<SceneObject>();
        object->AddComponent<Ticker>();
        object->AddComponent<ScriptBehaviour>();
    }
    return Compare(Count, FrameLoop::RunFrame, [&] {
        for (const auto& item : plain) {
            item->Tick();
        }
    });
}

const bool registered = Register("tick", MeasureTick);

} // namespace
} // namespace Bench
