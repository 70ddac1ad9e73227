#pragma once

#include "core/config/setting_base.h"

namespace ZqFrame {

/// The stored graphics choice: the level and whether the screen keeps its native resolution. The stored
/// values are loaded at the first use through `EnsureLoaded`, once the key-value store is open.
class ZQ_CLASS GraphicsSetting : public SettingBase<GraphicsSetting> {
public:
    using SettingBase::Initialize;
    using SettingBase::Load;
    using SettingBase::Save;

    static inline int SettingVersion = 0;
    /// An `EDevicePower` value.
    static inline int Graphics = 3;
    /// -1 not chosen yet, 1 the native resolution, 0 the reduced one.
    static inline int RawResolution = -1;
    /// The scale of the reduced resolution, from 0.7 to 1.
    static inline float ResolutionScaleLow = 0.9f;

    /// Loads the stored values the first time.
    static void EnsureLoaded();

    /// Back to the built-in values, to be loaded again at the next use: what a new start sees.
    ZQ_NATIVE static void Forget();

private:
    static inline bool _loaded = false;
};

} // namespace ZqFrame
