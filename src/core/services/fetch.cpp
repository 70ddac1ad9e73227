#include "core/services/fetch.h"

namespace ZqFrame {
namespace {

constexpr const char* NoRequestService = "No request service fetches ";

Engine::Steps Refused(std::string url, Fetch::TextReply errorcall) {
    errorcall.CallIfSet(NoRequestService + url);
    co_return;
}

template <class Reply>
void Queue(void (*hook)(std::string, Reply, int, Fetch::TextReply, int), std::string url, Reply callback,
           int retryTimes, Fetch::TextReply errorcall, int timeOut) {
    if (!hook) {
        errorcall.CallIfSet(NoRequestService + url);
        return;
    }
    hook(std::move(url), std::move(callback), retryTimes, std::move(errorcall), timeOut);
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
    Queue(hooks.queuedText, std::move(url), std::move(callback), retryTimes, std::move(errorcall), timeOut);
}

void Fetch::QueuedBytes(std::string url, BytesReply callback, int retryTimes, TextReply errorcall,
                        int timeOut) {
    Queue(hooks.queuedBytes, std::move(url), std::move(callback), retryTimes, std::move(errorcall), timeOut);
}

} // namespace ZqFrame
