/*
 * Chooses or blends a pose for the current screen and writes it to a transform and to the camera
 * beside it, if there is one. The sorted list is a working copy, rebuilt from the preset fields at
 * creation, on each read and before each application, so changes belong in the fields. MakeApply
 * looks for the first preset at least as wide as the screen and lets LerpItem mix it with the one
 * before.
 */
#include "ui/adapt/multi_resolution_setting.h"

#include "math/mathf.h"
#include "math/quaternion.h"
#include "render/camera.h"
#include "scene/scene_object.h"
#include "ui/adapt/screen_aspect.h"

namespace ZqFrame {

namespace {

Engine::Vector3 Mix(Engine::Vector3 from, Engine::Vector3 to, float t) {
    return from + (to - from) * t;
}

} // namespace

void MultiResolutionSetting::OnCreate() {
    ScriptBehaviour::OnCreate();
    SortPresets();
}

const std::vector<MultiResolutionSetting::SettingItem>& MultiResolutionSetting::SettingItems() const {
    SortPresets();
    return _settingItemList;
}

void MultiResolutionSetting::SortPresets() const {
    // Read afresh at each use, so that presets a script wrote after creation are the ones applied.
    _settingItemList = {_2960x1440, _2436x1125, _2160x1080, _1920x1080,
                        _1334x750,  _1136x640,  _1280x800,  _1024x768};
    // An insertion sort keeps equal ratios in order and copes with ratios that compare neither way.
    for (std::size_t next = 1; next < _settingItemList.size(); ++next) {
        for (std::size_t at = next; at > 0 && _settingItemList[at].ratio < _settingItemList[at - 1].ratio;
             --at) {
            std::swap(_settingItemList[at], _settingItemList[at - 1]);
        }
    }
}

void MultiResolutionSetting::OnFirstFrame() {
    ScriptBehaviour::OnFirstFrame();
    if (_autoApply && _target) {
        MakeApply(nullptr);
    }
}

// Position, scale and the camera value blend linearly, the rotation as a quaternion. Between
// ratios 1.6 and 2.0, an aspect of 1.7 gives t = 0.25. The result's ratio is left at 0, as it is
// no preset.
MultiResolutionSetting::SettingItem MultiResolutionSetting::LerpItem(const SettingItem& lower,
                                                                     const SettingItem& upper, float aspect) {
    const float span = upper.ratio - lower.ratio;
    // Two presets of equal ratio leave no span to divide by; t is then 1, which selects the upper
    // one.
    const float t = Engine::Mathf::Clamp01(span != 0 ? (aspect - lower.ratio) / span : 1);
    const Engine::Quaternion turn = Engine::Quaternion::Lerp(Engine::Quaternion::Euler(lower.rotation),
                                                             Engine::Quaternion::Euler(upper.rotation), t)
                                        .Normalized();
    return {Mix(lower.position, upper.position, t), turn.EulerAngles(), Mix(lower.scale, upper.scale, t),
            lower.fov_or_size + (upper.fov_or_size - lower.fov_or_size) * t, 0};
}

void MultiResolutionSetting::MakeApply(const Engine::Ref<Engine::Transform>& target) {
    const Engine::Ref<Engine::Transform> posed = target ? target : _target.Lock();
    if (!posed) {
        return;
    }
    SortPresets();
    const float aspect = ScreenAspect();
    // The widest preset is the fallback: on a screen wider than all presets the loop finds
    // nothing, and this pose is applied without extrapolation.
    SettingItem pose = _settingItemList.back();
    for (std::size_t at = 0; at < _settingItemList.size(); ++at) {
        if (_settingItemList[at].ratio >= aspect) {
            // The first preset has no predecessor to mix with, so a squarer screen gets it
            // unchanged.
            pose = at == 0 ? _settingItemList[at]
                           : LerpItem(_settingItemList[at - 1], _settingItemList[at], aspect);
            break;
        }
    }
    posed->SetLocalPosition(pose.position);
    posed->SetLocalScale(pose.scale);
    posed->SetLocalEulerAngles(pose.rotation);
    if (const Engine::Ref<Engine::Camera> camera = posed->GetComponent<Engine::Camera>()) {
        if (camera->Orthographic()) {
            camera->SetOrthographicSize(pose.fov_or_size);
        } else {
            camera->SetFieldOfView(pose.fov_or_size);
        }
    }
}

} // namespace ZqFrame
