#include "core/objects/zq_behaviour.h"

namespace ZqFrame {

std::string ZqBehaviour::ToString() const {
    std::string text = ScriptBehaviour::ToString();
    if (const std::size_t bracket = text.find('('); bracket != std::string::npos && bracket != 0) {
        text.erase(bracket - 1);
    }
    if (_destroyed) {
        text += "[Destroyed]";
    }
    if (!IsActiveAndEnabled()) {
        text += "[false]";
    }
    return text;
}

void ZqBehaviour::OnTeardown() {
    ExtendReleaseList::DisposeReleaseList(this);
    _destroyed = true;
}

} // namespace ZqFrame
