#pragma once

#include "core/callbacks/zq_callback.h"
#include "runtime/bytes.h"
#include "runtime/delegate.h"
#include "runtime/steps.h"

#include <string>

namespace ZqFrame {

/// How the floors below the network fetch a file by its address. The request service sets the hooks when the
/// program starts, so a fetch keeps its retries, time-outs and proxy hosts. While a hook is unset, a fetch
/// fails at once.
class Fetch {
public:
    using TextReply = ZqCallback::FunString;
    using BytesReply = Engine::Delegate<void(Engine::Bytes)>;

    struct Hooks {
        /// A routine that the caller runs.
        Engine::Steps (*text)(std::string url, TextReply callback, int retryTimes, TextReply errorcall,
                              int timeOut);
        /// Queued: the request pump starts it.
        void (*queuedText)(std::string url, TextReply callback, int retryTimes, TextReply errorcall,
                           int timeOut);
        void (*queuedBytes)(std::string url, BytesReply callback, int retryTimes, TextReply errorcall,
                            int timeOut);
    };
    /// Unset until the floor that provides them starts.
    static inline Hooks hooks{};

    static Engine::Steps Text(std::string url, TextReply callback, int retryTimes, TextReply errorcall,
                              int timeOut);
    static void QueuedText(std::string url, TextReply callback, int retryTimes, TextReply errorcall,
                           int timeOut);
    static void QueuedBytes(std::string url, BytesReply callback, int retryTimes, TextReply errorcall,
                            int timeOut);
};

} // namespace ZqFrame
