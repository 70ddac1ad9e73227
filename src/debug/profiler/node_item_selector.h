#pragma once

#include "canvas/dropdown.h"
#include "debug/profiler/node_item_base.h"

#include <optional>
#include <string>
#include <vector>

namespace ZqFrame::Extensions::GameDebug {

/// A tool that tries alternatives of one property, such as a material, on every component of one kind in the
/// node's subtree. "default" gives back what each had; an alternative of none stops them drawing.
class ZQ_CLASS NodeItemSelector : public NodeItemBase {
public:
    static constexpr std::string_view DefaultOption = "default";
    static constexpr std::string_view NoneOption = "不渲染";

    Engine::Weak<Engine::Dropdown> dop_selector;

    /// The node has a component of the kind, itself or below it.
    bool checkEnable(const Engine::Ref<Engine::SceneObject>& nodeObj) override;
    /// None first, then the alternatives of the template.
    virtual std::vector<Engine::Ref<Engine::Object>> getItems() = 0;
    /// "不渲染" for none, else the asset's name.
    virtual std::string getItemName(const Engine::Ref<Engine::Object>& item);
    virtual void setItemProperty(const Engine::Ref<Engine::Object>& item,
                                 const Engine::Ref<Engine::Component>& component) = 0;
    virtual Engine::Ref<Engine::Object> getItemProperty(const Engine::Ref<Engine::Component>& component) = 0;

    /// The dropdown's action.
    void doUpdateImgMat(int index);
    /// 0 gives back the recorded properties; any other index applies that alternative. Answers how many
    /// components it changed.
    int setProperty(int index);
    void revertDefault();

protected:
    /// The kind of component that the alternatives apply to.
    virtual const Engine::Type& ComponentType() const = 0;

    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    struct Recorded {
        Engine::Weak<Engine::Component> component;
        Engine::Ref<Engine::Object> property;
        bool enabled = true;
    };

    void Record();

    /// None while nothing is changed.
    std::optional<std::vector<Recorded>> _recorded;
};

} // namespace ZqFrame::Extensions::GameDebug
