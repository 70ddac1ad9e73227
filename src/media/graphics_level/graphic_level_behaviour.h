#pragma once

#include "scene/behaviour.h"

namespace ZqPlugins {

/// Hides its object below a graphics level. Its object is hidden at creation whatever the level; nothing
/// shows it again.
class ZQ_CLASS GraphicLevelBehaviour : public Engine::Behaviour {
public:
    /// The level from which the object may show.
    int glLevel = 3;

    ZQ_PROPERTY bool BVisible() const { return _bVisible; }
    ZQ_PROPERTY void SetBVisible(bool visible) {
        if (_bVisible != visible) {
            _bVisible = visible;
        }
    }

protected:
    void OnCreate() override;

private:
    bool _bVisible = true;
};

} // namespace ZqPlugins
