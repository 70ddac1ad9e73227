#pragma once

#include "bundle/asset.h"

namespace ZqFrame {

enum class ZQ_ENUM ECameraCtrlType { ECam_Focus, ECam_FocusNoDir };

/// How a camera focus move runs: times in seconds, angles in degrees, distance in world units.
class ZQ_CLASS ZqCameraParams final : public Engine::DataAsset {
public:
    ECameraCtrlType camCtrl = ECameraCtrlType::ECam_Focus;
    float delay = 0;
    float lifeTime = 0;
    float enterTime = 0;
    float exitTime = 0;
    float distance = 0;
    float xAngle = 0;
    float yAngle = 0;
};

} // namespace ZqFrame
