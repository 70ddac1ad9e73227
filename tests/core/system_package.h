#pragma once

#include "support/folders.h"

namespace Testing {

/// What a package needs for the system object to start: the shader service waits for the blur shader, and
/// the pop-up stack loads its blurred background.
inline Files SystemPackage(Files content = {}) {
    content.emplace("bundles/prefab/common/blur_bg.vexpak/blur_bg.template", R"({"name": "blur_bg"})");
    content.emplace("bundles/shaders.vexpak/ZqMobileBlur.shader",
                    R"({"_shaderName": "ZqMobileBlur", "_subShaders": [{"passes": [
                        {"vertex": "void main() {}", "fragment": "void main() {}"}]}]})");
    return content;
}

} // namespace Testing
