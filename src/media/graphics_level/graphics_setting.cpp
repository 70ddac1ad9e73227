/*
 * Loads the stored choice once, guarded by a flag that Forget clears along with the values.
 */
#include "media/graphics_level/graphics_setting.h"

namespace ZqFrame {

void GraphicsSetting::EnsureLoaded() {
    if (!_loaded) {
        _loaded = true;
        Initialize();
    }
}

void GraphicsSetting::Forget() {
    Graphics = 3;
    RawResolution = -1;
    ResolutionScaleLow = 0.9f;
    _loaded = false;
}

} // namespace ZqFrame
