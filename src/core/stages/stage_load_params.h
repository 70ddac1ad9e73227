#pragma once

#include "core/callbacks/zq_event_args.h"
#include "core/stages/i_stage.h"
#include "reflect/type.h"

#include <cstdint>
#include <string>

namespace ZqFrame {

/// A stage request that can be shown again.
class ZQ_CLASS StageLoadParams final : public Engine::Object {
public:
    StageLoadParams(Engine::TypeRef stageType, bool needSceneLoad, std::string sceneName)
        : StageType(stageType), BNeedSceneLoad(needSceneLoad), SceneName(std::move(sceneName)) {}

    Engine::TypeRef StageType;
    /// Set once the stage's scene has been replaced, so showing it again loads the scene.
    bool BNeedSceneLoad = false;
    std::string SceneName;
};

/// A scene by number and name.
class ZQ_CLASS StageDescriptor final : public Engine::Object {
public:
    std::int32_t SceneId = 0;
    std::string SceneName;
};

/// How far a stage has been made.
class ZQ_CLASS CreateStageProgressChangeEventArgs final : public ZqEventArgs {
public:
    CreateStageProgressChangeEventArgs(float progress, Engine::Ref<IStage> state)
        : Progress(progress), State(std::move(state)) {}

    float Progress = 0;
    Engine::Ref<IStage> State;
};

} // namespace ZqFrame
