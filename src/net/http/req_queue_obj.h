#pragma once

#include "core/objects/zq_object.h"
#include "net/http/http_callbacks.h"
#include "net/http/req_type.h"
#include "scene/behaviour.h"
#include "web/web_form.h"

namespace ZqFrame {

/// One request that waits in the queue of `HttpRequestService` for a free slot. The queued forms fill it.
class ZQ_CLASS ReqQueueObj : public ZqObject {
public:
    /// Makes sure that the request pump runs.
    ReqQueueObj(std::string url, int retryTimes, int timeOut, WebRequestCallback webRequestCallBack);

    std::string url;
    int retryTimes = 0;
    int timeOut = 0;
    WebRequestCallback webRequestCallBack;
    ReqType type = ReqType::HttpGetRequest;
    /// The component whose routine sends it; none, or one since destroyed, means the system manager.
    Engine::Weak<Engine::ScriptBehaviour> behaviour;
    TextCallback stringCB;
    BytesCallback bytesCB;
    TextCallback errorCB;
    TextureCallback textureCB;
    Engine::Ref<Engine::WebForm> form;
};

/// A request of the pooled client. `phCB` gets the client's request once it has ended.
class ZQ_CLASS PHReqQueueObj : public ReqQueueObj {
public:
    PHReqQueueObj(std::string url, int retryTimes, int timeOut, ClientRequestCallback reqCB);

    ClientRequestCallback phCB;
    /// Scripts may tag a request with it; nothing reads it.
    std::string debugKey;
};

/// The same under its older name, where the callback is `clientCB`.
class ZQ_CLASS CookieReqQueueObj final : public PHReqQueueObj {
public:
    CookieReqQueueObj(std::string url, int retryTimes, int timeOut, ClientRequestCallback requestCallback)
        : PHReqQueueObj(std::move(url), retryTimes, timeOut, std::move(requestCallback)) {}

    ZQ_PROPERTY const ClientRequestCallback& clientCB() const { return phCB; }
    ZQ_PROPERTY void SetclientCB(ClientRequestCallback callback) { phCB = std::move(callback); }
};

} // namespace ZqFrame
