#pragma once

#include "scene/behaviour.h"

namespace ZqPlugins {

/// Ranks the hits of a 3D object among UI hits: the physics raycaster gives its hits this layer and order.
class ZQ_CLASS ZqPhysicsSortLayer : public Engine::Behaviour {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
};

} // namespace ZqPlugins
