#pragma once

#include "reflect/type.h"

#include <string>

namespace ZqFrame {

/// What a panel loads: a bundle path, kept in lower case, a template name and a Lua behaviour name.
class ZQ_CLASS PanelDescriptor final : public Engine::Object {
public:
    std::string Path;
    std::string Name;
    /// Empty for the template's name followed by "Behaviour".
    std::string LuaName;
    /// Not read by the panel manager.
    Engine::TypeRef PanelType;

    PanelDescriptor(const std::string& path, std::string name, std::string luaName = {});
};

} // namespace ZqFrame
