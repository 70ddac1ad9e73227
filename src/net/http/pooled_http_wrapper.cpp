#include "net/http/pooled_http_wrapper.h"

#include "net/http/http_proxy_config.h"
#include "net/http/http_request_service.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/text.h"

namespace ZqFrame {
namespace {

using Engine::HttpClientRequest;
using Engine::Ref;
using State = HttpClientRequest::State;

constexpr int MaxConnectionsPerHost = 150;
constexpr int OwnRetriesOfGet = 2;
constexpr int MaxBufferedBytes = 10 * 1024 * 1024;
constexpr std::string_view UrlEncoded = "application/x-www-form-urlencoded";

/// The in-flight slot of one attempt, given back also when its routine is stopped.
class SharedSlot {
public:
    SharedSlot() { HttpRequestService::AddReq(); }
    SharedSlot(const SharedSlot&) = delete;
    SharedSlot& operator=(const SharedSlot&) = delete;
    ~SharedSlot() { Release(); }

    void Release() {
        if (std::exchange(_isHeld, false)) {
            HttpRequestService::RemoveReq();
        }
    }

private:
    bool _isHeld = true;
};

std::string NameOf(State state) {
    switch (state) {
    case State::Initial:
        return "Initial";
    case State::Processing:
        return "Processing";
    case State::Finished:
        return "Finished";
    case State::Error:
        return "Error";
    case State::Aborted:
        return "Aborted";
    case State::ConnectionTimedOut:
        return "ConnectionTimedOut";
    case State::TimedOut:
        return "TimedOut";
    }
    return {};
}

} // namespace

void PooledHttpWrapper::Initialize() {
    static const bool initialized = [] {
        HttpClientRequest::SetIsCookiesEnabled(true);
        HttpClientRequest::SetMaxConnectionsPerHost(MaxConnectionsPerHost);
        return true;
    }();
    (void)initialized;
}

template <class Entry>
Ref<Entry> PooledHttpWrapper::Queue(Ref<Entry> entry, ReqType type) {
    Initialize();
    entry->type = type;
    HttpRequestService::Enqueue(entry);
    return entry;
}

Ref<PHReqQueueObj> PooledHttpWrapper::PHGetRequest(std::string url, TextCallback callback, int retryTimes,
                                                   Ref<Engine::ScriptBehaviour> /*behaviour*/, int TimeOut,
                                                   ClientRequestCallback cb) {
    const auto entry = Engine::New<PHReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(cb));
    entry->stringCB = std::move(callback);
    return Queue(entry, ReqType::PH_HttpGetRequest);
}

Ref<PHReqQueueObj> PooledHttpWrapper::PHGetRequestBytes(std::string url, BytesCallback callback,
                                                        int retryTimes,
                                                        Ref<Engine::ScriptBehaviour> /*behaviour*/,
                                                        int TimeOut, ClientRequestCallback cb) {
    const auto entry = Engine::New<PHReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(cb));
    entry->bytesCB = std::move(callback);
    return Queue(entry, ReqType::PH_HttpGetRequestBytes);
}

Ref<PHReqQueueObj> PooledHttpWrapper::PHPostRequest(std::string url, Ref<Engine::WebForm> form,
                                                    TextCallback callback, int retryTimes,
                                                    Ref<Engine::ScriptBehaviour> /*behaviour*/, int TimeOut,
                                                    ClientRequestCallback cb) {
    const auto entry = Engine::New<PHReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(cb));
    entry->stringCB = std::move(callback);
    entry->form = std::move(form);
    return Queue(entry, ReqType::PH_HttpPostRequest);
}

Ref<PHReqQueueObj> PooledHttpWrapper::PHGetRequestTexture(std::string url, TextureCallback callback,
                                                          int retryTimes,
                                                          Ref<Engine::ScriptBehaviour> /*behaviour*/,
                                                          int TimeOut, ClientRequestCallback cb) {
    const auto entry = Engine::New<PHReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(cb));
    entry->textureCB = std::move(callback);
    return Queue(entry, ReqType::PH_HttpGetRequestTexture);
}

void PooledHttpWrapper::CheckQueue(const Ref<ReqQueueObj>& obj, Engine::ScriptBehaviour& behaviour) {
    const Ref<PHReqQueueObj> entry = obj.As<PHReqQueueObj>();
    if (!entry) {
        return;
    }
    switch (entry->type) {
    case ReqType::PH_HttpGetRequest:
    case ReqType::PH_HttpGetRequestBytes:
    case ReqType::PH_HttpGetRequestTexture:
        behaviour.StartRoutine(Request(0, entry->retryTimes, entry));
        break;
    case ReqType::PH_HttpPostRequest:
        behaviour.StartRoutine(Post(0, entry->retryTimes, entry));
        break;
    default:
        break;
    }
}

Engine::Steps PooledHttpWrapper::Request(int proxyIndex, int retryTimes, Ref<PHReqQueueObj> reqObj) {
    return Attempt(false, proxyIndex, retryTimes, std::move(reqObj));
}

Engine::Steps PooledHttpWrapper::Post(int proxyIndex, int retryTimes, Ref<PHReqQueueObj> reqObj) {
    return Attempt(true, proxyIndex, retryTimes, std::move(reqObj));
}

Engine::Steps PooledHttpWrapper::Attempt(bool isPost, int proxyIndex, int retryTimes,
                                         Ref<PHReqQueueObj> reqObj) {
    Initialize();
    const std::optional<Fields> fields = isPost ? AddField(reqObj->form) : std::nullopt;
    std::string url = reqObj->url;
    if (HttpProxyConfig::isProxyable(url)) {
        url = HttpProxyConfig::GetProxyUrl(url, proxyIndex);
    }
    const Ref<HttpClientRequest> request =
        isPost ? HttpClientRequest::Post(url) : HttpClientRequest::Get(url);
    for (const auto& [name, value] : fields.value_or(Fields{})) {
        request->AddField(name, value);
    }
    if (isPost && reqObj->form) {
        for (const auto& [name, value] : reqObj->form->Headers()) {
            request->SetHeader(name, value);
        }
    }
    request->SetTimeout(reqObj->timeOut);
    request->SetMaxRetries(isPost ? retryTimes : OwnRetriesOfGet);
    request->SetMaxBufferedBytes(MaxBufferedBytes);

    SharedSlot slot;
    co_yield request->Send();
    slot.Release();

    const State state = request->GetState();
    // Only a request that reached the server and ran out of time goes to the next host; one that never
    // connected is an error like any other.
    if (state == State::TimedOut) {
        if (retryTimes != 0) {
            co_yield Attempt(isPost, proxyIndex + 1, retryTimes - 1, reqObj);
            co_return;
        }
        reqObj->phCB.CallIfSet(request);
        co_return;
    }
    if (state == State::Finished && request->IsSuccess()) {
        reqObj->stringCB.CallIfSet(request->DataAsText());
        reqObj->phCB.CallIfSet(request);
        if (reqObj->textureCB) {
            Ref<Engine::Texture2D> texture = Engine::New<Engine::Texture2D>();
            reqObj->textureCB(texture->LoadImage(request->Data()) ? texture : nullptr);
        }
        reqObj->bytesCB.CallIfSet(request->Data());
        co_return;
    }
    if (state == State::Finished) {
        const std::string code = std::to_string(request->StatusCode());
        reqObj->errorCB.CallIfSet(
            (isPost ? "Http Post Response ERROR State:" : "Http Request Response ERROR State:") + code +
            "  ");
    } else {
        reqObj->errorCB.CallIfSet((isPost ? "Http  ERROR State:" : "Http ERROR State:") + NameOf(state) +
                                  "  ");
    }
    reqObj->phCB.CallIfSet(request);
}

std::optional<PooledHttpWrapper::Fields> PooledHttpWrapper::AddField(const Ref<Engine::WebForm>& form) {
    if (!form) {
        return std::nullopt;
    }
    const std::string text(Engine::AsText(form->Data()));
    if (text.find("mod=Card") != std::string::npos && text.find("act=info") != std::string::npos) {
        // The body may carry a login: its size is traced, never its content.
        Engine::Console::Log(Engine::Format("PooledHttpWrapper card info request: {0} bytes", text.size()));
    }
    const auto contentType = form->Headers().find("Content-Type");
    if (contentType == form->Headers().end() || !contentType->second.starts_with(UrlEncoded)) {
        return std::nullopt;
    }
    Fields fields;
    for (const std::string& piece : Engine::Split(text, "&")) {
        const std::vector<std::string> parts = Engine::Split(piece, "=");
        if (parts.size() == 2) {
            fields.emplace_back(Engine::WebRequest::UnEscapeURL(parts[0]),
                                Engine::WebRequest::UnEscapeURL(parts[1]));
        }
    }
    return fields;
}

Ref<CookieReqQueueObj> CookieHttpWrapper::CKGetRequest(std::string url, TextCallback callback, int retryTimes,
                                                       Ref<Engine::ScriptBehaviour> /*runner*/, int TimeOut,
                                                       ClientRequestCallback cb) {
    const auto entry = Engine::New<CookieReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(cb));
    entry->stringCB = std::move(callback);
    return PooledHttpWrapper::Queue(entry, ReqType::CK_HttpGetRequest);
}

Ref<CookieReqQueueObj> CookieHttpWrapper::CKGetRequestBytes(std::string url, BytesCallback callback,
                                                            int retryTimes,
                                                            Ref<Engine::ScriptBehaviour> /*runner*/,
                                                            int TimeOut, ClientRequestCallback cb) {
    const auto entry = Engine::New<CookieReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(cb));
    entry->bytesCB = std::move(callback);
    return PooledHttpWrapper::Queue(entry, ReqType::CK_HttpGetRequestBytes);
}

Ref<CookieReqQueueObj> CookieHttpWrapper::CKGetRequestTexture(std::string url, TextureCallback callback,
                                                              int retryTimes,
                                                              Ref<Engine::ScriptBehaviour> /*runner*/,
                                                              int TimeOut, ClientRequestCallback cb) {
    const auto entry = Engine::New<CookieReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(cb));
    entry->textureCB = std::move(callback);
    return PooledHttpWrapper::Queue(entry, ReqType::CK_HttpGetRequestTexture);
}

Ref<CookieReqQueueObj> CookieHttpWrapper::CKPostRequest(std::string url, Ref<Engine::WebForm> form,
                                                        TextCallback callback, int retryTimes,
                                                        Ref<Engine::ScriptBehaviour> /*runner*/, int TimeOut,
                                                        ClientRequestCallback cb) {
    const auto entry = Engine::New<CookieReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(cb));
    entry->stringCB = std::move(callback);
    entry->form = std::move(form);
    return PooledHttpWrapper::Queue(entry, ReqType::CK_HttpPostRequest);
}

} // namespace ZqFrame
