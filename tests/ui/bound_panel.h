#pragma once

#include "canvas/image.h"
#include "ui/base/zq_ui_behaviour.h"
#include "ui/binding/i_cammand_provider.h"
#include "ui/binding/object_regist_attribute.h"

namespace Testing {

/// A UI component with three marked properties: an object, a component and an object by path.
class ZQ_CLASS BoundPanel : public ZqFrame::ZqUIBehaviour {
public:
    Engine::Weak<Engine::SceneObject> Title;
    Engine::Weak<Engine::Image> Icon;
    Engine::Weak<Engine::SceneObject> Deep;

    ZQ_NATIVE std::span<const ZqFrame::UIObjectProperty> MarkedProperties() const override {
        static const std::vector<ZqFrame::UIObjectProperty> marked = {
            ZqFrame::MarkUIObject("Title", &BoundPanel::Title),
            ZqFrame::MarkUIObject("Icon", &BoundPanel::Icon),
            ZqFrame::MarkUIObject("Body/Deep", &BoundPanel::Deep),
        };
        return marked;
    }
};

/// A bound panel whose class asks for a place in the command-provider registry.
class ZQ_CLASS RegisteredPanel : public BoundPanel,
                                 public ZqPlugins::ObjectRegistAttribute,
                                 public ZqPlugins::ICammandProvider {};

} // namespace Testing
