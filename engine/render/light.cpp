/*
 * Keeps the list of active lights and the ambient colour, and picks the main light from that list.
 * The list holds plain pointers, which OnActivate adds and OnDeactivate removes.
 */
#include "render/light.h"

#include "runtime/lifetime.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

struct Lights {
    std::vector<Light*> active;
    Color ambient = {0.2f, 0.2f, 0.2f, 1};
};

Lights& State() {
    return Immortal<Lights>();
}

} // namespace

// The comparison is strict, so equal lights go to the one activated first: directional intensities
// 1, 2, 2 give the second.
Light* Light::MainLight() {
    Light* brightest = nullptr;
    for (Light* light : State().active) {
        if (light->_type == LightType::Directional &&
            (!brightest || light->_intensity > brightest->_intensity)) {
            brightest = light;
        }
    }
    return brightest;
}

Color Light::AmbientLight() {
    return State().ambient;
}

void Light::SetAmbientLight(Color color) {
    State().ambient = color;
}

void Light::OnActivate() {
    State().active.push_back(this);
}

void Light::OnDeactivate() {
    std::erase(State().active, this);
}

} // namespace Engine
