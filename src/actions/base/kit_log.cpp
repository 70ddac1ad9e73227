#include "actions/base/kit_log.h"

#include "runtime/console.h"

namespace ZqAction::Detail {

void LogKitError(const std::string& text) {
    Engine::Console::LogError(text);
}

std::string DescribeWithStack(const std::exception& exception) {
    return Engine::Describe(exception);
}

} // namespace ZqAction::Detail
