/*
 * Offers materials for images and texts, or shaders for renderers, and applies the chosen one to a
 * component. Each list begins with a null entry, and choosing it switches the component off. The
 * setters and getters receive a general component and cast it to the type they handle; on a
 * mismatch a setter does nothing and a getter answers null.
 */
#include "debug/profiler/tree_item_selectors.h"

#include "canvas/image.h"
#include "canvas/text.h"
#include "render/renderer.h"

namespace ZqFrame::Extensions::GameDebug {
namespace {

// Alternatives A and B give null, A, B, so an alternative's index is one higher here than in its
// source list, and the list is never empty.
template <class T>
std::vector<Engine::Ref<Engine::Object>> NoneThen(const std::vector<Engine::Ref<T>>& alternatives) {
    std::vector<Engine::Ref<Engine::Object>> list{nullptr};
    list.insert(list.end(), alternatives.begin(), alternatives.end());
    return list;
}

} // namespace

template <class TGraphic>
std::vector<Engine::Ref<Engine::Object>> TreeItemGraphicMat<TGraphic>::materialsList() const {
    return NoneThen(materials);
}

template <class TGraphic>
void TreeItemGraphicMat<TGraphic>::setItemProperty(const Engine::Ref<Engine::Object>& item,
                                                   const Engine::Ref<Engine::Component>& component) {
    const Engine::Ref<TGraphic> graphic = component.As<TGraphic>();
    if (!graphic) {
        return;
    }
    // A null item leaves no material, so the graphic is disabled and its material is set to null.
    const Engine::Ref<Engine::Material> material = item.As<Engine::Material>();
    graphic->SetEnabled(static_cast<bool>(material));
    graphic->SetMaterial(material);
}

template <class TGraphic>
Engine::Ref<Engine::Object>
TreeItemGraphicMat<TGraphic>::getItemProperty(const Engine::Ref<Engine::Component>& component) {
    const Engine::Ref<TGraphic> graphic = component.As<TGraphic>();
    return graphic ? graphic->GetMaterial() : nullptr;
}

template <class TGraphic>
const Engine::Type& TreeItemGraphicMat<TGraphic>::ComponentType() const {
    return Engine::TypeOf<TGraphic>();
}

// The template's members are defined in this source file, so other sources can link only the
// instantiations made here. A further graphic type needs its own line.
template class TreeItemGraphicMat<Engine::Image>;
template class TreeItemGraphicMat<Engine::Text>;

std::vector<Engine::Ref<Engine::Object>> TreeItemRenderShader::shadersList() const {
    return NoneThen(shaders);
}

void TreeItemRenderShader::setItemProperty(const Engine::Ref<Engine::Object>& item,
                                           const Engine::Ref<Engine::Component>& component) {
    const Engine::Ref<Engine::Renderer> renderer = component.As<Engine::Renderer>();
    if (!renderer) {
        return;
    }
    const Engine::Ref<Engine::Shader> shader = item.As<Engine::Shader>();
    renderer->SetEnabled(static_cast<bool>(shader));
    const Engine::Ref<Engine::Material> material = renderer->SharedMaterial();
    // The shader is set on the shared material, so other renderers that use this material change
    // with it. Choosing none disables the renderer and leaves the material's shader as it was.
    if (shader && material) {
        material->SetShader(shader);
    }
}

Engine::Ref<Engine::Object>
TreeItemRenderShader::getItemProperty(const Engine::Ref<Engine::Component>& component) {
    const Engine::Ref<Engine::Renderer> renderer = component.As<Engine::Renderer>();
    const Engine::Ref<Engine::Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    return material ? material->GetShader() : nullptr;
}

const Engine::Type& TreeItemRenderShader::ComponentType() const {
    return Engine::TypeOf<Engine::Renderer>();
}

} // namespace ZqFrame::Extensions::GameDebug
