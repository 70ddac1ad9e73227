#pragma once

#include "scene/behaviour.h"

namespace Engine {

/// The ears of the scene: 3D sounds are heard from the pose of the listener enabled last. Without one they
/// are heard from the origin, looking along +z.
class ZQ_CLASS AudioListener final : public Behaviour {
public:
    /// Of everything that plays, from 0 to 1.
    ZQ_PROPERTY static float Volume();
    ZQ_PROPERTY static void SetVolume(float volume);

    /// The listener that 3D sounds are heard from, or none.
    ZQ_NATIVE static AudioListener* Current();

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

} // namespace Engine
