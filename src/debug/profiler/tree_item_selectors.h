#pragma once

#include "debug/profiler/node_item_selector.h"
#include "render/material.h"
#include "render/shader.h"

#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace ZqFrame::Extensions::GameDebug {

/// Tries the template's materials on the subtree's UI graphics of one kind, and switches a graphic off for
/// none. Each kind names its members with `using`, so that scripts and templates reach them.
template <class TGraphic>
class TreeItemGraphicMat : public NodeItemSelector {
public:
    std::vector<Engine::Ref<Engine::Material>> materials;

    /// None, then `materials`.
    ZQ_PROPERTY std::vector<Engine::Ref<Engine::Object>> materialsList() const;

    std::vector<Engine::Ref<Engine::Object>> getItems() override { return materialsList(); }
    void setItemProperty(const Engine::Ref<Engine::Object>& item,
                         const Engine::Ref<Engine::Component>& component) override;
    Engine::Ref<Engine::Object> getItemProperty(const Engine::Ref<Engine::Component>& component) override;

protected:
    const Engine::Type& ComponentType() const override;
};

/// Tries the template's materials on the subtree's UI images.
class ZQ_CLASS TreeItemImageMat : public TreeItemGraphicMat<Engine::Image> {
public:
    using TreeItemGraphicMat::materials;
    using TreeItemGraphicMat::materialsList;
};

/// Tries the template's materials on the subtree's UI texts.
class ZQ_CLASS TreeItemTextMat : public TreeItemGraphicMat<Engine::Text> {
public:
    using TreeItemGraphicMat::materials;
    using TreeItemGraphicMat::materialsList;
};

/// Tries the template's shaders on the shared materials of the subtree's renderers, which changes those
/// materials for every renderer that shares them.
class ZQ_CLASS TreeItemRenderShader : public NodeItemSelector {
public:
    std::vector<Engine::Ref<Engine::Shader>> shaders;

    /// None, then `shaders`.
    ZQ_PROPERTY std::vector<Engine::Ref<Engine::Object>> shadersList() const;

    std::vector<Engine::Ref<Engine::Object>> getItems() override { return shadersList(); }
    void setItemProperty(const Engine::Ref<Engine::Object>& item,
                         const Engine::Ref<Engine::Component>& component) override;
    Engine::Ref<Engine::Object> getItemProperty(const Engine::Ref<Engine::Component>& component) override;

protected:
    const Engine::Type& ComponentType() const override;
};

} // namespace ZqFrame::Extensions::GameDebug
