#pragma once

#include "core/system_package.h"

namespace Testing {

/// The stage template that the stage runner copies for each stage: a 3D root and two canvases that take
/// input.
inline Files StagePackage(Files content = {}) {
    content.emplace("resources/Prefabs/StageObject.template", R"({"name": "StageObject",
        "components": {"RectTransform": {}},
        "children": [
            {"name": "StageScene", "components": {"Transform": {}}},
            {"name": "UIList", "components": {"RectTransform": {}, "Canvas": {}, "ZqGraphicRaycaster": {}}},
            {"name": "PopList", "components": {"RectTransform": {}, "Canvas": {}, "ZqGraphicRaycaster": {}}}]})");
    return SystemPackage(std::move(content));
}

} // namespace Testing
