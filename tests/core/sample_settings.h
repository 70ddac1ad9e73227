#pragma once

#include "core/config/setting_base.h"

namespace Testing {

/// A settings class with a field of each kind that is stored, one that is never stored and one that a new
/// layout version resets.
class ZQ_CLASS SampleSetting : public ZqFrame::SettingBase<SampleSetting> {
public:
    using SettingBase::Initialize;
    using SettingBase::Load;
    using SettingBase::Save;

    static inline int SettingVersion = 1;
    static inline int Quality = 2;
    static inline bool Muted = false;
    static inline float Volume = 0.5f;
    static inline std::string Language = "en";
    static inline int Resolution = 720;
    static inline int ServerFlag = 0;

    ZQ_NATIVE static constexpr std::string_view NetworkSync[] = {"ServerFlag"};
    ZQ_NATIVE static constexpr std::string_view VersionSync[] = {"Resolution"};
};

} // namespace Testing
