#pragma once

#include "ui/base/ui_panel.h"

namespace Testing {

/// A panel that binds its template's "Title" and counts its own load steps.
class ZQ_CLASS MenuPanel : public ZqFrame::UIPanel {
public:
    Engine::Weak<Engine::SceneObject> Title;
    int inits = 0;

    ZQ_NATIVE std::span<const ZqFrame::UIObjectProperty> MarkedProperties() const override {
        static const std::vector<ZqFrame::UIObjectProperty> marked = {
            ZqFrame::MarkUIObject("Title", &MenuPanel::Title)};
        return marked;
    }

    Engine::Steps OnInit() override {
        ++inits;
        co_return;
    }
};

} // namespace Testing
