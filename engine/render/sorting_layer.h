#pragma once

#include "reflect/markers.h"

#include <string>
#include <vector>

namespace Engine {

/// The named layers that order renderers and canvases drawn by one camera, before their order in layer.
/// "Default" (id 0) is always there; the player adds the package's.
struct ZQ_CLASS SortingLayer {
    int id = 0;
    std::string name = "Default";
    /// Its place among the layers: lower draws first.
    int value = 0;

    static std::vector<SortingLayer> Layers();
    /// 0 for an unknown name.
    static int NameToID(const std::string& name);
    /// Empty for an unknown id.
    static std::string IDToName(int id);
    /// 0 for an unknown id.
    static int GetLayerValueFromID(int id);
    /// Adds a layer above the others and answers its id; a known name answers its id.
    static int Add(const std::string& name);
};

} // namespace Engine
