#pragma once

#include "net/http/http_callbacks.h"
#include "net/http/req_queue_obj.h"
#include "runtime/steps.h"

#include <deque>

namespace ZqFrame {

/// The framework's HTTP layer over the engine's web request.
///
/// The immediate forms build a request routine and do not start it: the caller runs it, usually nested in a
/// routine of its own. An attempt that fails waits a little and tries again at the next proxy host until its
/// retries are spent; then the error callback gets the request's error text. Callbacks never run before the
/// end of the frame in which the request was sent, and each at most once. A routine that is stopped calls
/// nothing and gives its slot back.
///
/// The queued forms put the request into one queue, which the request pump drains once a frame while fewer
/// than `MaxReqCount` requests are in flight. Every text, byte, POST and pooled-client attempt counts itself
/// while it is on the wire. Main thread only.
class ZQ_CLASS HttpRequestService {
public:
    static inline int MinTimeOut = 12;
    static inline int MaxTimeOut = 30;
    static inline int HttpPrintLen = 64;
    static inline int LocalPrintLen = 64;
    static inline int MaxReqCount = 25;

    static Engine::Steps GetRequest(std::string url, TextCallback callback, int retryTimes,
                                    TextCallback errorcall, int TimeOut = DefaultTimeOut,
                                    WebRequestCallback webRequestCallBack = {}, int proxyIndex = 0);
    static Engine::Steps GetRequestBytes(std::string url, BytesCallback callback, int retryTimes,
                                         TextCallback errorcall, int TimeOut = DefaultTimeOut,
                                         WebRequestCallback webRequestCallBack = {}, int proxyIndex = 0);
    /// The trailing flag is accepted and has no effect.
    static Engine::Steps PostRequest(std::string url, Engine::Ref<Engine::WebForm> form,
                                     TextCallback callback, int retryTimes, TextCallback errorcall,
                                     int TimeOut = DefaultTimeOut, WebRequestCallback webRequestCallBack = {},
                                     int proxyIndex = 0, bool forceUseOvaneWebReq = false);
    static Engine::Steps GetRequestTexture(std::string url, TextureCallback callback, int retryTimes,
                                           TextCallback errorcall, int TimeOut = DefaultTimeOut,
                                           WebRequestCallback webRequestCallBack = {}, int proxyIndex = 0);
    /// Not counted in flight; nor is the audio form.
    static Engine::Steps GetRequestAssetBundle(std::string url, BundleCallback callback, int retryTimes,
                                               TextCallback errorcall, int TimeOut = DefaultTimeOut,
                                               WebRequestCallback webRequestCallBack = {},
                                               int proxyIndex = 0);

    static Engine::Steps GetRequestAudioClip(std::string url, AudioType audioType, AudioClipCallback callback,
                                             int retryTimes, TextCallback errorcall,
                                             int TimeOut = DefaultTimeOut,
                                             WebRequestCallback webRequestCallBack = {}, int proxyIndex = 0);

    static void HttpGetRequest(std::string url, TextCallback callback, int retryTimes = 2,
                               TextCallback errorcall = {},
                               Engine::Ref<Engine::ScriptBehaviour> behaviour = nullptr,
                               int TimeOut = DefaultTimeOut, WebRequestCallback webRequestCallBack = {});
    static void HttpGetRequestBytes(std::string url, BytesCallback callback, int retryTimes = 2,
                                    TextCallback errorcall = {},
                                    Engine::Ref<Engine::ScriptBehaviour> behaviour = nullptr,
                                    int TimeOut = DefaultTimeOut, WebRequestCallback webRequestCallBack = {});
    static void HttpPostRequest(std::string url, Engine::Ref<Engine::WebForm> form, TextCallback callback,
                                int retryTimes = 2, TextCallback errorcall = {},
                                Engine::Ref<Engine::ScriptBehaviour> behaviour = nullptr,
                                int TimeOut = DefaultTimeOut, WebRequestCallback webRequestCallBack = {});
    static void HttpGetRequestTexture(std::string url, TextureCallback callback, int retryTimes = 2,
                                      TextCallback errorcall = {},
                                      Engine::Ref<Engine::ScriptBehaviour> behaviour = nullptr,
                                      int TimeOut = DefaultTimeOut,
                                      WebRequestCallback webRequestCallBack = {});
    /// Starts at once on `behaviour`, or on the request pump; not queued. So does the audio form.
    static void HttpGetRequestAssetBundle(std::string url, BundleCallback callback, int retryTimes = 2,
                                          TextCallback errorcall = {},
                                          Engine::Ref<Engine::ScriptBehaviour> behaviour = nullptr,
                                          int TimeOut = DefaultTimeOut,
                                          WebRequestCallback webRequestCallBack = {});

    static void HttpGetRequestAudioClip(std::string url, AudioType audioType, AudioClipCallback callback,
                                        int retryTimes = 2, TextCallback errorcall = {},
                                        Engine::Ref<Engine::ScriptBehaviour> behaviour = nullptr,
                                        int TimeOut = DefaultTimeOut,
                                        WebRequestCallback webRequestCallBack = {});

    static void Enqueue(Engine::Ref<ReqQueueObj> entry);
    /// No bounds: 0 holds every queued request back.
    static void SetMaxReqCount(int value) { MaxReqCount = value; }
    static void AddReq() { ++_reqCount; }
    static void RemoveReq() { --_reqCount; }
    ZQ_NATIVE static int InFlightCount() { return _reqCount; }
    ZQ_NATIVE static int QueuedCount() { return static_cast<int>(_reqQueue.size()); }

    /// Code below 200 or above 399, no response at all, or a failed result.
    static bool isError(const Engine::WebRequest& request);
    /// Reported done, yet without a response code or still in progress.
    static bool isInProgress(const Engine::WebRequest& request);
    static std::string getErrorInfo(const Engine::WebRequest& request);
    static std::string getMaxPrintTextInfo(const std::string& url, const std::optional<std::string>& text);

    /// 0.1 s before the second-last retry, 0.2 s before the last, 0.05 s before earlier ones; up to a second
    /// while the network is unreachable.
    static Engine::Steps WaitForRetryDelay(int retryTimes);
    /// Polls every 0.2 s, for 5 s at most, while the request is in progress.
    static Engine::Steps waitResponse(Engine::Ref<Engine::WebRequest> request);

    /// The pump's step: starts queued requests while slots are free.
    ZQ_NATIVE static void Tick() { CheckQueue(); }

    /// The runner of requests that have none of their own: the system manager, or the request pump before
    /// there is one.
    ZQ_NATIVE static Engine::ScriptBehaviour& DefaultRunner();

private:
    static constexpr int DefaultTimeOut = 12;

    enum class Kind { Text, Bytes, Post, Bundle, Texture, Audio };

    struct Arguments {
        std::string url;
        TextCallback text;
        BytesCallback bytes;
        BundleCallback bundle;
        TextureCallback texture;
        AudioClipCallback audio;
        AudioType audioType = AudioType::UNKNOWN;
        int retryTimes = 0;
        TextCallback errorcall;
        int timeOut = DefaultTimeOut;
        WebRequestCallback webRequestCallBack;
        int proxyIndex = 0;
        Engine::Ref<Engine::WebForm> form;
    };

    static Engine::Steps Attempt(Kind kind, Arguments arguments);
    static void Deliver(Kind kind, const Arguments& arguments, const Engine::Ref<Engine::WebRequest>& request,
                        int id);
    static void CheckQueue();
    static Engine::ScriptBehaviour& RunnerOf(const ReqQueueObj& entry);
    static void Write(const std::string& line);

    static inline int RequestID = 0;
    static inline std::deque<Engine::Ref<ReqQueueObj>> _reqQueue;
    static inline int _reqCount = 0;
};

} // namespace ZqFrame
