#include "actions/driver/zq_action_behaviour.h"
#include "actions/eases/cc_curve_eases.h"
#include "actions/interval/cc_move.h"
#include "actions/nodes/cc_node.h"
#include "measure.h"
#include "scene/frame_loop.h"
#include "scene/scene_object.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace Bench {
namespace {

using namespace Engine;
using namespace ZqAction;

/// Long enough that no move ends while it is measured.
constexpr float MoveSeconds = 1e6f;
constexpr float FrameSeconds = 1.0f / 30;

/// What a sine-eased, tracking move computes and writes for one object in one frame.
struct PlainMove {
    float elapsed = 0;
    float startX = 0;
    float previousX = 0;
    Vector3 position;

    void Step(float dt, float deltaX) {
        elapsed += dt;
        const float t = std::fmax(0.0f, std::fmin(1.0f, elapsed / MoveSeconds));
        const float eased = -0.5f * (static_cast<float>(std::cos(static_cast<double>(3.1415927f * t))) - 1);
        startX += position.x - previousX;
        position = {startX + deltaX * eased, position.y, position.z};
        previousX = position.x;
    }
};

struct Scene {
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<CCNode>> nodes;
};

Scene Populate(int count) {
    static const bool driverAdded = New<SceneObject>("System")->AddComponent<ZqActionBehaviour>() != nullptr;
    benchmark::DoNotOptimize(driverAdded);
    Scene scene;
    for (int i = 0; i < count; ++i) {
        scene.objects.push_back(New<SceneObject>("Dice"));
        scene.nodes.push_back(New<CCNode>());
        scene.nodes.back()->CombineGameObject(scene.objects.back());
        scene.nodes.back()->RunAction(New<CCEaseSineInOut>(New<CCMoveBy>(MoveSeconds, CCPoint(100, 0))));
    }
    return scene;
}

/// Frames of `count` moves on scene objects, against the same arithmetic in a plain loop.
Comparison CompareMoves(int count) {
    const Scene scene = Populate(count);
    FrameLoop::RunFrame();
    std::vector<PlainMove> plain(static_cast<std::size_t>(count));
    const Comparison result = Compare(count, FrameLoop::RunFrame, [&] {
        for (PlainMove& move : plain) {
            move.Step(FrameSeconds, 100);
        }
        benchmark::DoNotOptimize(plain.data());
    });
    // The objects stay, idle, which costs the frames that follow nothing.
    ZqActionBehaviour::Clear();
    return result;
}

/// 10,000 sine-eased moves on scene objects, each frame, against the same arithmetic in a plain loop.
Comparison MeasureActions() {
    return CompareMoves(10'000);
}

/// The cost of one move among 100,000 against one among 10,000.
Comparison MeasureActionScaling() {
    const double small = CompareMoves(10'000).ours;
    const double large = CompareMoves(100'000).ours;
    return {large, small};
}

const bool registered = Register("actions", MeasureActions);
const bool scalingRegistered = Register("actions_scaling", MeasureActionScaling);

} // namespace
} // namespace Bench
