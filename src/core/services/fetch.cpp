#include "core/services/fetch.h"

namespace ZqFrame {
namespace {

constexpr const char* NoRequestService = "No request service fetches ";

Engine::Steps Refused(std::string url, Fetch::TextReply errorcall) {
    errorcall.CallIfSet(NoRequestService + url);
    co_return;
}

} // namespace

Engine::Steps Fetch::Text(std::string url, TextReply callback, int retryTimes, TextReply errorcall,
                          int timeOut) {
    if (!hooks.text) {
        return Refused(std::move(url), std::move(errorcall));
    }
    return hooks.text(std::move(url), std::move(callback), retryTimes, std::move(errorcall), timeOut);
}

void Fetch::QueuedText(std::string url, TextReply callback, int retryTimes, TextReply errorcall,
                       int timeOut) {
    if (!hooks.queuedText) {
        errorcall.CallIfSet(NoRequestService + url);
        return;
    }
    hooks.queuedText(std::move(url), std::move(callback), retryTimes, std::move(errorcall), timeOut);
}

void Fetch::QueuedBytes(std::string url, BytesReply callback, int retryTimes, TextReply errorcall,
                        int timeOut) {
    if (!hooks.queuedBytes) {
        errorcall.CallIfSet(NoRequestService + url);
        return;
    }
    hooks.queuedBytes(std::move(url), std::move(callback), retryTimes, std::move(errorcall), timeOut);
}

} // namespace ZqFrame
