#pragma once

#include "math/vector.h"
#include "scene/behaviour.h"
#include "scene/transform.h"

#include <vector>

namespace ZqFrame {

/// Eight poses of an object, each for one screen shape, and the pose between the two nearest ones for the
/// screen at hand: position, rotation, scale, and a camera's field of view or orthographic size.
class ZQ_CLASS MultiResolutionSetting : public Engine::ScriptBehaviour {
public:
    /// One pose for a screen of aspect ratio `ratio`.
    struct ZQ_DATA SettingItem {
        Engine::Vector3 position;
        /// Euler angles.
        Engine::Vector3 rotation;
        Engine::Vector3 scale = Engine::Vector3::One();
        /// Degrees of view for a perspective camera, the orthographic size otherwise.
        float fov_or_size = 0;
        float ratio = 0;

        /// A pose for a reference resolution, at rest.
        static SettingItem For(float width, float height) {
            return {{}, {}, Engine::Vector3::One(), 0, width / height};
        }
    };

    Engine::Weak<Engine::Transform> _target;
    bool _autoApply = false;
    SettingItem _2960x1440 = SettingItem::For(2960, 1440);
    SettingItem _2436x1125 = SettingItem::For(2436, 1125);
    SettingItem _2160x1080 = SettingItem::For(2160, 1080);
    SettingItem _1920x1080 = SettingItem::For(1920, 1080);
    SettingItem _1334x750 = SettingItem::For(1334, 750);
    SettingItem _1136x640 = SettingItem::For(1136, 640);
    SettingItem _1280x800 = SettingItem::For(1280, 800);
    SettingItem _1024x768 = SettingItem::For(1024, 768);

    /// Poses the target, or `_target` when none is given.
    void MakeApply(const Engine::Ref<Engine::Transform>& target);
    /// The presets by ratio, from the squarest.
    ZQ_PROPERTY const std::vector<SettingItem>& SettingItems() const;

    /// The pose between two presets at the aspect ratio, clamped to the two.
    static SettingItem LerpItem(const SettingItem& lower, const SettingItem& upper, float aspect);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void SortPresets() const;

    ZQ_TRANSIENT mutable std::vector<SettingItem> _settingItemList;
};

} // namespace ZqFrame
