#pragma once

#include "canvas/button.h"
#include "scene/behaviour.h"

namespace ZqFrame::Extensions::GameDebug {

class BuiltinItems;

/// The panel of the profiler's scene tree, with its reload and close buttons. Its provider of the built-in
/// tools registers once a process.
class ZQ_CLASS ProfilerScenePanel : public Engine::ScriptBehaviour {
public:
    /// Reads the scene again.
    Engine::Weak<Engine::Button> btn_reset;
    Engine::Weak<Engine::Button> btn_close;
    Engine::Weak<BuiltinItems> builtinItems;

    ZQ_PROPERTY static bool inited() { return _inited; }

    /// Hides the panel; the overlay's switch shows it again.
    void doClose();

protected:
    void OnFirstFrame() override;

private:
    static inline bool _inited = false;
    static inline Engine::Weak<BuiltinItems> _registered;
};

} // namespace ZqFrame::Extensions::GameDebug
