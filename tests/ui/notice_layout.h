#pragma once

#include "ui/popups/pop_layout.h"

namespace Testing {

/// A layout of the game's own that needs no arguments, as a push by class makes it: the test bundle's menu.
class ZQ_CLASS NoticeLayout : public ZqFrame::PopLayout {
public:
    NoticeLayout() : PopLayout("tests", "Menu", "Notice", false, false) {}
};

} // namespace Testing
