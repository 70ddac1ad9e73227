#pragma once

#include "net/http/req_queue_obj.h"
#include "runtime/steps.h"

namespace ZqFrame {

/// The second HTTP client: a pooled client with cookies and up to 150 connections a host. Its requests wait
/// in the queue of `HttpRequestService`, share its in-flight limit and its GET proxy table, and always run on
/// the request pump. Only a time-out is retried here, at the next proxy host; the client retries failed
/// connections itself.
class ZQ_CLASS PooledHttpWrapper {
public:
    static constexpr int DefaultTimeOut = 12;

    /// `behaviour` is accepted and not used.
    static Engine::Ref<PHReqQueueObj> PHGetRequest(std::string url, TextCallback callback, int retryTimes,
                                                   Engine::Ref<Engine::ScriptBehaviour> behaviour = nullptr,
                                                   int TimeOut = DefaultTimeOut,
                                                   ClientRequestCallback cb = {});
    static Engine::Ref<PHReqQueueObj>
    PHGetRequestBytes(std::string url, BytesCallback callback, int retryTimes,
                      Engine::Ref<Engine::ScriptBehaviour> behaviour = nullptr, int TimeOut = DefaultTimeOut,
                      ClientRequestCallback cb = {});
    static Engine::Ref<PHReqQueueObj> PHPostRequest(std::string url, Engine::Ref<Engine::WebForm> form,
                                                    TextCallback callback, int retryTimes,
                                                    Engine::Ref<Engine::ScriptBehaviour> behaviour = nullptr,
                                                    int TimeOut = DefaultTimeOut,
                                                    ClientRequestCallback cb = {});

    static Engine::Ref<PHReqQueueObj>
    PHGetRequestTexture(std::string url, TextureCallback callback, int retryTimes = 2,
                        Engine::Ref<Engine::ScriptBehaviour> behaviour = nullptr,
                        int TimeOut = DefaultTimeOut, ClientRequestCallback cb = {});

    /// Starts a queued entry of the pooled kinds on `behaviour`.
    static void CheckQueue(const Engine::Ref<ReqQueueObj>& obj, Engine::ScriptBehaviour& behaviour);

    /// One GET attempt; a time-out with retries left runs a fresh one at the next proxy host.
    static Engine::Steps Request(int proxyIndex, int retryTimes, Engine::Ref<PHReqQueueObj> reqObj);
    /// The same for a POST of the entry's URL-encoded form.
    static Engine::Steps Post(int proxyIndex, int retryTimes, Engine::Ref<PHReqQueueObj> reqObj);

private:
    friend class CookieHttpWrapper;

    template <class Entry>
    static Engine::Ref<Entry> Queue(Engine::Ref<Entry> entry, ReqType type);
    static Engine::Steps Attempt(bool isPost, int proxyIndex, int retryTimes,
                                 Engine::Ref<PHReqQueueObj> reqObj);
    using Fields = std::vector<std::pair<std::string, std::string>>;

    /// The fields of a URL-encoded form, decoded; none for another kind of form.
    static std::optional<Fields> AddField(const Engine::Ref<Engine::WebForm>& form);
    static void Initialize();
};

/// The pooled client under its older names.
class ZQ_CLASS CookieHttpWrapper {
public:
    static Engine::Ref<CookieReqQueueObj> CKGetRequest(std::string url, TextCallback callback, int retryTimes,
                                                       Engine::Ref<Engine::ScriptBehaviour> runner = nullptr,
                                                       int TimeOut = PooledHttpWrapper::DefaultTimeOut,
                                                       ClientRequestCallback cb = {});
    static Engine::Ref<CookieReqQueueObj>
    CKGetRequestBytes(std::string url, BytesCallback callback, int retryTimes,
                      Engine::Ref<Engine::ScriptBehaviour> runner = nullptr,
                      int TimeOut = PooledHttpWrapper::DefaultTimeOut, ClientRequestCallback cb = {});
    static Engine::Ref<CookieReqQueueObj> CKPostRequest(std::string url, Engine::Ref<Engine::WebForm> form,
                                                        TextCallback callback, int retryTimes,
                                                        Engine::Ref<Engine::ScriptBehaviour> runner = nullptr,
                                                        int TimeOut = PooledHttpWrapper::DefaultTimeOut,
                                                        ClientRequestCallback cb = {});

    static Engine::Ref<CookieReqQueueObj>
    CKGetRequestTexture(std::string url, TextureCallback callback, int retryTimes = 2,
                        Engine::Ref<Engine::ScriptBehaviour> runner = nullptr,
                        int TimeOut = PooledHttpWrapper::DefaultTimeOut, ClientRequestCallback cb = {});

    static void CheckQueue(const Engine::Ref<ReqQueueObj>& obj, Engine::ScriptBehaviour& runner) {
        PooledHttpWrapper::CheckQueue(obj, runner);
    }
    static Engine::Steps Request(int proxyIndex, int retryTimes, Engine::Ref<PHReqQueueObj> reqObj) {
        return PooledHttpWrapper::Request(proxyIndex, retryTimes, std::move(reqObj));
    }
    static Engine::Steps Post(int proxyIndex, int retryTimes, Engine::Ref<PHReqQueueObj> reqObj) {
        return PooledHttpWrapper::Post(proxyIndex, retryTimes, std::move(reqObj));
    }
};

} // namespace ZqFrame
