#pragma once

#include "canvas/image.h"
#include "math/vector.h"
#include "scene/behaviour.h"

#include <vector>

namespace ZqFrame {

/// What a script needs to fill one image of a template. The framework itself reads none of it.
class ZQ_DATA ImageInfo final : public Engine::Object {
public:
    Engine::Weak<Engine::Image> Img;
    std::string AssetName;
    bool IsNativeSize = false;
    /// Drawn nine-sliced.
    bool IsJiugongge = false;
    Engine::Vector4 V4;
};

/// The images of a template with their sprite names, authored with it.
class ZQ_CLASS UiImageList : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<ImageInfo>> ImgList;
};

} // namespace ZqFrame
