#include "debug/profiler/tree_item_selectors.h"

#include "canvas/image.h"
#include "canvas/text.h"
#include "render/renderer.h"

namespace ZqFrame::Extensions::GameDebug {
namespace {

template <class T>
std::vector<Engine::Ref<Engine::Object>> NoneThen(const std::vector<Engine::Ref<T>>& alternatives) {
    std::vector<Engine::Ref<Engine::Object>> list{nullptr};
    list.insert(list.end(), alternatives.begin(), alternatives.end());
    return list;
}

/// Gives a graphic the material, and switches it off for none.
void ApplyMaterial(const Engine::Ref<Engine::Object>& item, const Engine::Ref<Engine::Component>& component) {
    const Engine::Ref<Engine::Graphic> graphic = component.As<Engine::Graphic>();
    if (!graphic) {
        return;
    }
    const Engine::Ref<Engine::Material> material = item.As<Engine::Material>();
    graphic->SetEnabled(static_cast<bool>(material));
    graphic->SetMaterial(material);
}

Engine::Ref<Engine::Object> MaterialOf(const Engine::Ref<Engine::Component>& component) {
    const Engine::Ref<Engine::Graphic> graphic = component.As<Engine::Graphic>();
    return graphic ? graphic->GetMaterial() : nullptr;
}

} // namespace

std::vector<Engine::Ref<Engine::Object>> TreeItemImageMat::materialsList() const {
    return NoneThen(materials);
}

void TreeItemImageMat::setItemProperty(const Engine::Ref<Engine::Object>& item,
                                       const Engine::Ref<Engine::Component>& component) {
    ApplyMaterial(item, component);
}

Engine::Ref<Engine::Object>
TreeItemImageMat::getItemProperty(const Engine::Ref<Engine::Component>& component) {
    return MaterialOf(component);
}

const Engine::Type& TreeItemImageMat::ComponentType() const {
    return Engine::TypeOf<Engine::Image>();
}

std::vector<Engine::Ref<Engine::Object>> TreeItemTextMat::materialsList() const {
    return NoneThen(materials);
}

void TreeItemTextMat::setItemProperty(const Engine::Ref<Engine::Object>& item,
                                      const Engine::Ref<Engine::Component>& component) {
    ApplyMaterial(item, component);
}

Engine::Ref<Engine::Object>
TreeItemTextMat::getItemProperty(const Engine::Ref<Engine::Component>& component) {
    return MaterialOf(component);
}

const Engine::Type& TreeItemTextMat::ComponentType() const {
    return Engine::TypeOf<Engine::Text>();
}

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
