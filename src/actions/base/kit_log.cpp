/*
 * Reports kit errors and one-time warnings, the latter under a flag that the caller owns.
 */
#include "actions/base/kit_log.h"

#include "core/log/diagnostic.h"
#include "runtime/console.h"

#include <utility>

namespace ZqAction::Detail {

void LogKitError(const std::string& text) {
    ZqFrame::Diagnostic::Error(text, true);
}

void WarnKitOnce(bool& warned, const std::string& text) {
    // The flag is set before anything is written, so a nested call stays silent.
    if (!std::exchange(warned, true)) {
        Engine::Console::LogWarning(text);
        ZqFrame::Diagnostic::Warn(text, true);
    }
}

} // namespace ZqAction::Detail
