#pragma once

#include "core/config/zq_frame_config.h"

namespace ZqFrame {

/// The game's configuration: its name, storage folder, log folder and shader levels.
class ZQ_CLASS ClientAppConfig : public ZqFrameConfig {
public:
    ZQ_NATIVE static Engine::Ref<ZqFrameConfig> bindConfig(Priority2);

    int ScreenDesignHeight() const override { return 1280; }
    std::string AppName() const override { return "pelindra"; }
    /// The storage folder + "log/".
    std::string LogFilePath() override { return AppStoragePath() + "log/"; }
    int ShaderLOD_High() const override { return 800; }
    int ShaderLOD_Middle() const override { return 500; }
    int ShaderLOD_Low() const override { return 300; }
    bool PopAlphaBgAct() const override { return true; }
};

} // namespace ZqFrame
