/*
 * Keeps the added layers in one shared list that leaves out "Default", which the methods supply
 * themselves as id 0.
 */
#include "render/sorting_layer.h"

#include "runtime/lifetime.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<SortingLayer>& All() {
    return Immortal<std::vector<SortingLayer>>();
}

const SortingLayer* ById(int id) {
    const auto& layers = All();
    const auto found = std::ranges::find(layers, id, &SortingLayer::id);
    return found == layers.end() ? nullptr : &*found;
}

} // namespace

std::vector<SortingLayer> SortingLayer::Layers() {
    std::vector<SortingLayer> layers = {SortingLayer()};
    layers.insert(layers.end(), All().begin(), All().end());
    return layers;
}

int SortingLayer::NameToID(const std::string& name) {
    const auto& layers = All();
    const auto found = std::ranges::find(layers, name, &SortingLayer::name);
    return found == layers.end() ? 0 : found->id;
}

std::string SortingLayer::IDToName(int id) {
    if (id == 0) {
        return "Default";
    }
    const SortingLayer* layer = ById(id);
    return layer ? layer->name : std::string();
}

int SortingLayer::GetLayerValueFromID(int id) {
    const SortingLayer* layer = ById(id);
    return layer ? layer->value : 0;
}

int SortingLayer::Add(const std::string& name) {
    if (name == "Default") {
        return 0;
    }
    // `NameToID` gives 0 both for "Default" and for an unknown name. "Default" was answered above,
    // so 0 can only mean unknown here.
    if (const int id = NameToID(name); id != 0) {
        return id;
    }
    // Ids start at 1 because 0 is taken. Layers are only ever appended, so the count yields an
    // unused id: after two layers the next gets id and value 3 and draws last.
    const int id = static_cast<int>(All().size()) + 1;
    All().push_back({id, name, id});
    return id;
}

} // namespace Engine
