#pragma once

#include "scene/behaviour.h"

namespace ZqFrame {

class PopLayout;

/// Points from a loaded pop-up template back to its layout.
class ZQ_CLASS PopLayoutHolder : public Engine::Behaviour {
public:
    ZQ_NATIVE void SetPopLayout(const Engine::Ref<PopLayout>& layout);
    Engine::Ref<PopLayout> GetPopLayout() const;

private:
    friend class PopLayout;

    Engine::Weak<PopLayout> _layout;
};

} // namespace ZqFrame
