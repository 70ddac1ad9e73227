/*
 * Stores what a panel loads and lowers the case of the path alone.
 */
#include "ui/base/panel_descriptor.h"

#include <algorithm>
#include <cctype>

namespace ZqFrame {

PanelDescriptor::PanelDescriptor(const std::string& path, std::string name, std::string luaName)
    : Path(path), Name(std::move(name)), LuaName(std::move(luaName)) {
    // The character goes in as unsigned because `tolower` is undefined for negative values other
    // than EOF.
    std::ranges::transform(Path, Path.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

} // namespace ZqFrame
