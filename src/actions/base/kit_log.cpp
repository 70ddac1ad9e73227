#include "actions/base/kit_log.h"

#include "core/log/diagnostic.h"

namespace ZqAction::Detail {

void LogKitError(const std::string& text) {
    ZqFrame::Diagnostic::Error(text, true);
}

} // namespace ZqAction::Detail
