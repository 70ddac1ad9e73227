#pragma once

#include "support/folders.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Testing {

/// What a package needs for the system object to start: the shader service waits for the blur shader, and
/// the pop-up stack loads its blurred background, and the script host needs the framework's scripts and a
/// main script, which does nothing unless one is given.
inline Files SystemPackage(Files content = {}) {
    content.emplace("bundles/prefab/common/blur_bg.vexpak/blur_bg.template", R"({"name": "blur_bg"})");
    content.emplace("bundles/shaders.vexpak/ZqMobileBlur.shader",
                    R"({"_shaderName": "ZqMobileBlur", "_subShaders": [{"passes": [
                        {"vertex": "void main() {}", "fragment": "void main() {}"}]}]})");
    for (const auto& entry :
         std::filesystem::directory_iterator(SourceFolder() / "content/base/bundles/luascript")) {
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        content.emplace("bundles/luascript/" + entry.path().filename().string(), text.str());
    }
    content.emplace("bundles/luascript/Init.lua", "return function() end");
    return content;
}

} // namespace Testing
