/*
 * Moves renderers, and canvases if asked, to one sorting layer on the first frame and at every
 * later SetOrder, inactive children included.
 */
#include "ui/effects/set_sorting_layer.h"

#include "canvas/canvas.h"
#include "render/renderer.h"
#include "render/sorting_layer.h"
#include "runtime/numbers.h"

namespace ZqPlugins {

namespace {

template <class Sorted>
void Sort(Sorted& sorted, int layer, int order, bool add) {
    sorted.SetSortingLayerID(layer);
    // Adding builds up over calls: an order of 5 with 10 added becomes 15, then 25.
    sorted.SetSortingOrder(add ? Engine::WrapAdd(sorted.SortingOrder(), order) : order);
}

} // namespace

void SetSortingLayer::OnFirstFrame() {
    Behaviour::OnFirstFrame();
    SetOrder();
}

void SetSortingLayer::SetOrder() {
    const int layer = Engine::SortingLayer::NameToID(sortingLayerName);
    for (const Engine::Ref<Engine::Renderer>& renderer : GetComponentsInChildren<Engine::Renderer>(true)) {
        Sort(*renderer, layer, orderInLayer, addOrderTo);
    }
    if (!setCanvas) {
        return;
    }
    for (const Engine::Ref<Engine::Canvas>& canvas : GetComponentsInChildren<Engine::Canvas>(true)) {
        Sort(*canvas, layer, orderInLayer, addOrderTo);
    }
}

// With addOrderTo set, the new order is added to the present orders, not put in their place.
void SetSortingLayer::ResetOrder(int newOrder) {
    orderInLayer = newOrder;
    SetOrder();
}

} // namespace ZqPlugins
