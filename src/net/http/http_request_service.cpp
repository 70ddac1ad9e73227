#include "net/http/http_request_service.h"

#include "core/log/log.h"
#include "core/services/fetch.h"
#include "core/system/system_manager.h"
#include "net/http/http_proxy_config.h"
#include "net/http/http_request_service_mono.h"
#include "net/http/pooled_http_wrapper.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/text.h"
#include "scene/time.h"
#include "web/network.h"

namespace ZqFrame {
namespace {

using Engine::Ref;
using Engine::WebRequest;
using Result = WebRequest::Result;

constexpr float PollSeconds = 0.2f;
constexpr int MostPolls = 25;

/// A slot of the in-flight count, given back once, also when the routine that holds it is stopped.
class InFlightSlot {
public:
    explicit InFlightSlot(bool isCounted) : _isHeld(isCounted) {
        if (_isHeld) {
            HttpRequestService::AddReq();
        }
    }
    InFlightSlot(const InFlightSlot&) = delete;
    InFlightSlot& operator=(const InFlightSlot&) = delete;
    ~InFlightSlot() { Release(); }

    void Release() {
        if (std::exchange(_isHeld, false)) {
            HttpRequestService::RemoveReq();
        }
    }

private:
    bool _isHeld;
};

/// Ends the request of an attempt when its routine ends, however it ends.
class RequestOwner {
public:
    explicit RequestOwner(Ref<WebRequest> request) : _request(std::move(request)) {}
    RequestOwner(const RequestOwner&) = delete;
    RequestOwner& operator=(const RequestOwner&) = delete;
    ~RequestOwner() { _request->Dispose(); }

private:
    Ref<WebRequest> _request;
};

std::string NameOf(Result result) {
    switch (result) {
    case Result::InProgress:
        return "InProgress";
    case Result::Success:
        return "Success";
    case Result::ConnectionError:
        return "ConnectionError";
    case Result::ProtocolError:
        return "ProtocolError";
    case Result::DataProcessingError:
        return "DataProcessingError";
    }
    return {};
}

bool IsFailure(Result result) {
    return result == Result::ConnectionError || result == Result::ProtocolError ||
           result == Result::DataProcessingError;
}

bool IsReachable() {
    return Engine::Network::InternetReachability() != Engine::NetworkReachability::NotReachable;
}

template <class Function>
void CallGuarded(Function call) {
    ZqCallback::CallActionWithTryCatch(Engine::Action(std::move(call)));
}

/// The floors below the network fetch through these.
[[maybe_unused]] const bool fetchesForTheFloorsBelow =
    (Fetch::hooks = {
         .text =
             [](std::string url, TextCallback callback, int retryTimes, TextCallback errorcall, int timeOut) {
                 return HttpRequestService::GetRequest(std::move(url), std::move(callback), retryTimes,
                                                       std::move(errorcall), timeOut);
             },
         .queuedText =
             [](std::string url, TextCallback callback, int retryTimes, TextCallback errorcall, int timeOut) {
                 HttpRequestService::HttpGetRequest(std::move(url), std::move(callback), retryTimes,
                                                    std::move(errorcall), nullptr, timeOut);
             },
         .queuedBytes =
             [](std::string url, BytesCallback callback, int retryTimes, TextCallback errorcall,
                int timeOut) {
                 HttpRequestService::HttpGetRequestBytes(std::move(url), std::move(callback), retryTimes,
                                                         std::move(errorcall), nullptr, timeOut);
             },
     },
     true);

} // namespace

Engine::Steps HttpRequestService::GetRequest(std::string url, TextCallback callback, int retryTimes,
                                             TextCallback errorcall, int TimeOut,
                                             WebRequestCallback webRequestCallBack, int proxyIndex) {
    return Attempt(Kind::Text, {.url = std::move(url),
                                .text = std::move(callback),
                                .retryTimes = retryTimes,
                                .errorcall = std::move(errorcall),
                                .timeOut = TimeOut,
                                .webRequestCallBack = std::move(webRequestCallBack),
                                .proxyIndex = proxyIndex});
}

Engine::Steps HttpRequestService::GetRequestBytes(std::string url, BytesCallback callback, int retryTimes,
                                                  TextCallback errorcall, int TimeOut,
                                                  WebRequestCallback webRequestCallBack, int proxyIndex) {
    return Attempt(Kind::Bytes, {.url = std::move(url),
                                 .bytes = std::move(callback),
                                 .retryTimes = retryTimes,
                                 .errorcall = std::move(errorcall),
                                 .timeOut = TimeOut,
                                 .webRequestCallBack = std::move(webRequestCallBack),
                                 .proxyIndex = proxyIndex});
}

Engine::Steps HttpRequestService::PostRequest(std::string url, Ref<Engine::WebForm> form,
                                              TextCallback callback, int retryTimes, TextCallback errorcall,
                                              int TimeOut, WebRequestCallback webRequestCallBack,
                                              int proxyIndex, bool /*forceUseOvaneWebReq*/) {
    return Attempt(Kind::Post, {.url = std::move(url),
                                .text = std::move(callback),
                                .retryTimes = retryTimes,
                                .errorcall = std::move(errorcall),
                                .timeOut = TimeOut,
                                .webRequestCallBack = std::move(webRequestCallBack),
                                .proxyIndex = proxyIndex,
                                .form = std::move(form)});
}

Engine::Steps HttpRequestService::GetRequestAssetBundle(std::string url, BundleCallback callback,
                                                        int retryTimes, TextCallback errorcall, int TimeOut,
                                                        WebRequestCallback webRequestCallBack,
                                                        int proxyIndex) {
    return Attempt(Kind::Bundle, {.url = std::move(url),
                                  .bundle = std::move(callback),
                                  .retryTimes = retryTimes,
                                  .errorcall = std::move(errorcall),
                                  .timeOut = TimeOut,
                                  .webRequestCallBack = std::move(webRequestCallBack),
                                  .proxyIndex = proxyIndex});
}

Engine::Steps HttpRequestService::GetRequestTexture(std::string url, TextureCallback callback, int retryTimes,
                                                    TextCallback errorcall, int TimeOut,
                                                    WebRequestCallback webRequestCallBack, int proxyIndex) {
    return Attempt(Kind::Texture, {.url = std::move(url),
                                   .texture = std::move(callback),
                                   .retryTimes = retryTimes,
                                   .errorcall = std::move(errorcall),
                                   .timeOut = TimeOut,
                                   .webRequestCallBack = std::move(webRequestCallBack),
                                   .proxyIndex = proxyIndex});
}

Engine::Steps HttpRequestService::GetRequestAudioClip(std::string url, AudioType audioType,
                                                      AudioClipCallback callback, int retryTimes,
                                                      TextCallback errorcall, int TimeOut,
                                                      WebRequestCallback webRequestCallBack, int proxyIndex) {
    return Attempt(Kind::Audio, {.url = std::move(url),
                                 .audio = std::move(callback),
                                 .audioType = audioType,
                                 .retryTimes = retryTimes,
                                 .errorcall = std::move(errorcall),
                                 .timeOut = TimeOut,
                                 .webRequestCallBack = std::move(webRequestCallBack),
                                 .proxyIndex = proxyIndex});
}

Engine::Steps HttpRequestService::Attempt(Kind kind, Arguments arguments) {
    static constexpr std::string_view Labels[] = {"GetRequest",        "GetRequestBytes",
                                                  "PostRequest",       "GetRequestAssetBundle",
                                                  "GetRequestTexture", "GetRequestAudioClip"};
    const bool isPost = kind == Kind::Post;
    if (isPost ? HttpPostProxyConfig::isProxyable(arguments.url)
               : HttpProxyConfig::isProxyable(arguments.url)) {
        arguments.url = isPost ? HttpPostProxyConfig::GetProxyUrl(arguments.url, arguments.proxyIndex)
                               : HttpProxyConfig::GetProxyUrl(arguments.url, arguments.proxyIndex);
    }
    const int sendFrame = Engine::Time::FrameCount();
    const int id = RequestID++;
    InFlightSlot slot(kind != Kind::Bundle && kind != Kind::Audio);

    std::string line =
        Engine::Format("[Http Send #{0}] {1} url:{2}", id, Labels[static_cast<int>(kind)], arguments.url);
    Ref<WebRequest> request;
    if (isPost) {
        // Bodies carry logins and tokens, and the log is uploaded: only their size is written.
        const std::size_t size = arguments.form ? arguments.form->Data().size() : 0;
        line += Engine::Format(" WebForm:{0}bytes", size);
        request = WebRequest::Post(arguments.url, arguments.form);
        if (arguments.form && arguments.form->Headers().contains("IsGzip")) {
            request->SetRequestHeader("Accept-Encoding", "gzip");
        }
    } else {
        request = WebRequest::Get(arguments.url);
    }
    Write(line);
    arguments.timeOut = std::min(std::max(arguments.timeOut, MinTimeOut), MaxTimeOut);
    request->SetTimeout(arguments.timeOut);
    const RequestOwner owner(request);

    co_yield request->SendWebRequest();
    if (isInProgress(*request)) {
        co_yield waitResponse(request);
    }
    if (Engine::Time::FrameCount() == sendFrame) {
        co_yield Engine::WaitEndOfFrame();
    }
    slot.Release();

    if (!isError(*request)) {
        Deliver(kind, arguments, request, id);
        co_return;
    }
    const std::string errorInfo = getErrorInfo(*request);
    const Engine::Bytes& body = request->DownloadedData();
    if (kind == Kind::Bytes && !body.empty()) {
        Write(Engine::Format("[Http Error #{0}] Length:{1} crc:{2} <Response:{3}> url:{4}", id, body.size(),
                             Engine::Crc32(body), request->ResponseCode(), arguments.url));
    }
    if (arguments.retryTimes > 0) {
        co_yield WaitForRetryDelay(arguments.retryTimes);
        Write(Engine::Format("[Http #{0}] retry:{1}{2} url:{3}", id, arguments.retryTimes, errorInfo,
                             arguments.url));
        Arguments next = arguments;
        next.retryTimes -= 1;
        next.proxyIndex += 1;
        co_yield Attempt(kind, std::move(next));
        co_return;
    }
    Write(Engine::Format("[Http #{0}]{1} url:{2}", id, errorInfo, arguments.url));
    CallGuarded([&] { arguments.webRequestCallBack.CallIfSet(request); });
    CallGuarded([&] { arguments.errorcall.CallIfSet(request->Error()); });
}

void HttpRequestService::Deliver(Kind kind, const Arguments& arguments, const Ref<WebRequest>& request,
                                 int id) {
    const long code = request->ResponseCode();
    switch (kind) {
    case Kind::Text:
    case Kind::Post: {
        const std::string text = request->DownloadedText();
        const std::string length = kind == Kind::Post ? getMaxPrintTextInfo(arguments.url, text)
                                                      : std::to_string(Engine::Utf16::Length(text));
        Write(Engine::Format("[Http Receive #{0}] Length:{1} <Response:{2}> url:{3}", id, length, code,
                             arguments.url));
        CallGuarded([&] { arguments.webRequestCallBack.CallIfSet(request); });
        CallGuarded([&] { arguments.text.CallIfSet(text); });
        break;
    }
    case Kind::Bytes:
        Write(Engine::Format("[Http Receive #{0}] Length:{1} <Response:{2}> url:{3}", id,
                             request->DownloadedData().size(), code, arguments.url));
        CallGuarded([&] { arguments.webRequestCallBack.CallIfSet(request); });
        CallGuarded([&] { arguments.bytes.CallIfSet(request->DownloadedData()); });
        break;
    case Kind::Bundle:
        CallGuarded([&] { arguments.webRequestCallBack.CallIfSet(request); });
        if (arguments.bundle) {
            const Ref<Engine::Bundle> bundle = Engine::Bundle::LoadFromMemory(request->DownloadedData());
            Write(Engine::Format("[Http Receive #{0}] bundle {1} <Response:{2}> url:{3}", id,
                                 bundle ? bundle->Name() : "", code, arguments.url));
            CallGuarded([&] { arguments.bundle(bundle); });
        }
        break;
    case Kind::Texture:
        CallGuarded([&] { arguments.webRequestCallBack.CallIfSet(request); });
        if (arguments.texture) {
            Ref<Engine::Texture2D> texture = Engine::New<Engine::Texture2D>();
            if (!texture->LoadImage(request->DownloadedData())) {
                texture = nullptr;
            }
            Write(Engine::Format("[Http Receive #{0}] texture {1} <Response:{2}> url:{3}", id,
                                 texture ? texture->Name() : "", code, arguments.url));
            CallGuarded([&] { arguments.texture(texture); });
        }
        break;
    case Kind::Audio:
        CallGuarded([&] { arguments.webRequestCallBack.CallIfSet(request); });
        if (arguments.audio) {
            const Ref<Engine::AudioClip> clip = Engine::AudioClip::Decode(request->DownloadedData());
            Write(Engine::Format("[Http Receive #{0}] audioClip {1} <Response:{2}> url:{3}", id,
                                 clip ? clip->Name() : "", code, arguments.url));
            CallGuarded([&] { arguments.audio(clip); });
        }
        break;
    }
}

void HttpRequestService::HttpGetRequest(std::string url, TextCallback callback, int retryTimes,
                                        TextCallback errorcall, Ref<Engine::ScriptBehaviour> behaviour,
                                        int TimeOut, WebRequestCallback webRequestCallBack) {
    const auto entry =
        Engine::New<ReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(webRequestCallBack));
    entry->type = ReqType::HttpGetRequest;
    entry->stringCB = std::move(callback);
    entry->errorCB = std::move(errorcall);
    entry->behaviour = behaviour;
    Enqueue(entry);
}

void HttpRequestService::HttpGetRequestBytes(std::string url, BytesCallback callback, int retryTimes,
                                             TextCallback errorcall, Ref<Engine::ScriptBehaviour> behaviour,
                                             int TimeOut, WebRequestCallback webRequestCallBack) {
    const auto entry =
        Engine::New<ReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(webRequestCallBack));
    entry->type = ReqType::HttpGetRequestBytes;
    entry->bytesCB = std::move(callback);
    entry->errorCB = std::move(errorcall);
    entry->behaviour = behaviour;
    Enqueue(entry);
}

void HttpRequestService::HttpPostRequest(std::string url, Ref<Engine::WebForm> form, TextCallback callback,
                                         int retryTimes, TextCallback errorcall,
                                         Ref<Engine::ScriptBehaviour> behaviour, int TimeOut,
                                         WebRequestCallback webRequestCallBack) {
    const auto entry =
        Engine::New<ReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(webRequestCallBack));
    entry->type = ReqType::HttpPostRequest;
    entry->stringCB = std::move(callback);
    entry->errorCB = std::move(errorcall);
    entry->behaviour = behaviour;
    entry->form = std::move(form);
    Enqueue(entry);
}

void HttpRequestService::HttpGetRequestAssetBundle(std::string url, BundleCallback callback, int retryTimes,
                                                   TextCallback errorcall,
                                                   Ref<Engine::ScriptBehaviour> behaviour, int TimeOut,
                                                   WebRequestCallback webRequestCallBack) {
    Engine::ScriptBehaviour& runner = behaviour ? *behaviour : DefaultRunner();
    runner.StartRoutine(GetRequestAssetBundle(std::move(url), std::move(callback), retryTimes,
                                              std::move(errorcall), TimeOut, std::move(webRequestCallBack),
                                              0));
}

void HttpRequestService::HttpGetRequestTexture(std::string url, TextureCallback callback, int retryTimes,
                                               TextCallback errorcall, Ref<Engine::ScriptBehaviour> behaviour,
                                               int TimeOut, WebRequestCallback webRequestCallBack) {
    const auto entry =
        Engine::New<ReqQueueObj>(std::move(url), retryTimes, TimeOut, std::move(webRequestCallBack));
    entry->type = ReqType::HttpGetRequestTexture;
    entry->textureCB = std::move(callback);
    entry->errorCB = std::move(errorcall);
    entry->behaviour = behaviour;
    Enqueue(entry);
}

void HttpRequestService::HttpGetRequestAudioClip(std::string url, AudioType audioType,
                                                 AudioClipCallback callback, int retryTimes,
                                                 TextCallback errorcall,
                                                 Ref<Engine::ScriptBehaviour> behaviour, int TimeOut,
                                                 WebRequestCallback webRequestCallBack) {
    Engine::ScriptBehaviour& runner = behaviour ? *behaviour : DefaultRunner();
    runner.StartRoutine(GetRequestAudioClip(std::move(url), audioType, std::move(callback), retryTimes,
                                            std::move(errorcall), TimeOut, std::move(webRequestCallBack), 0));
}

void HttpRequestService::Enqueue(Ref<ReqQueueObj> entry) {
    if (entry) {
        _reqQueue.push_back(std::move(entry));
    }
}

bool HttpRequestService::isError(const WebRequest& request) {
    const long code = request.ResponseCode();
    return code < 200 || code > 399 || IsFailure(request.GetResult());
}

bool HttpRequestService::isInProgress(const WebRequest& request) {
    if (IsFailure(request.GetResult())) {
        return false;
    }
    return request.ResponseCode() == 0 || request.GetResult() == Result::InProgress;
}

std::string HttpRequestService::getErrorInfo(const WebRequest& request) {
    return Engine::Format("<ERROR:{0} Response:{1} Result:{2}>", request.Error(), request.ResponseCode(),
                          NameOf(request.GetResult()));
}

std::string HttpRequestService::getMaxPrintTextInfo(const std::string& url,
                                                    const std::optional<std::string>& text) {
    if (!text) {
        return "0";
    }
    const int limit = url.starts_with("http") ? HttpPrintLen : LocalPrintLen;
    return std::to_string(Engine::Utf16::Length(*text)) + " Text:" + Engine::Utf16::Left(*text, limit);
}

Engine::Steps HttpRequestService::WaitForRetryDelay(int retryTimes) {
    if (IsReachable()) {
        co_yield Engine::WaitSeconds(retryTimes == 2 ? 0.1f : retryTimes == 1 ? 0.2f : 0.05f);
        co_return;
    }
    Write(Engine::Format("[Http Network NotReachable] retryTimes:{0}", retryTimes));
    co_yield Engine::WaitSeconds(0.5f);
    if (IsReachable()) {
        co_return;
    }
    Write("[Http Network NotReachable]");
    co_yield Engine::WaitSeconds(0.5f);
}

Engine::Steps HttpRequestService::waitResponse(Ref<WebRequest> request) {
    // Polls are counted, not their summed seconds: 0.2 added up in floats stays below 5 after 25 polls.
    float total = 0;
    for (int polls = 0; polls < MostPolls && isInProgress(*request); ++polls) {
        total += PollSeconds;
        co_yield Engine::WaitSeconds(PollSeconds);
    }
    if (total > 0.01f) {
        Write(Engine::Format("[Http]waitResponse WaitForSeconds:{0}", total));
    }
}

Engine::ScriptBehaviour& HttpRequestService::DefaultRunner() {
    if (const Ref<SystemManager> system = SystemManager::getInstance();
        system && system->IsActiveAndEnabled()) {
        return *system;
    }
    return HttpRequestServiceMono::Instance();
}

Engine::ScriptBehaviour& HttpRequestService::RunnerOf(const ReqQueueObj& entry) {
    if (entry.behaviour) {
        return *entry.behaviour;
    }
    return DefaultRunner();
}

void HttpRequestService::CheckQueue() {
    while (_reqCount < MaxReqCount && !_reqQueue.empty()) {
        const Ref<ReqQueueObj> entry = std::move(_reqQueue.front());
        _reqQueue.pop_front();
        Engine::ScriptBehaviour& runner = RunnerOf(*entry);
        switch (entry->type) {
        case ReqType::HttpGetRequest:
            runner.StartRoutine(GetRequest(entry->url, entry->stringCB, entry->retryTimes, entry->errorCB,
                                           entry->timeOut, entry->webRequestCallBack, 0));
            break;
        case ReqType::HttpGetRequestBytes:
            runner.StartRoutine(GetRequestBytes(entry->url, entry->bytesCB, entry->retryTimes, entry->errorCB,
                                                entry->timeOut, entry->webRequestCallBack, 0));
            break;
        case ReqType::HttpPostRequest:
            runner.StartRoutine(PostRequest(entry->url, entry->form, entry->stringCB, entry->retryTimes,
                                            entry->errorCB, entry->timeOut, entry->webRequestCallBack, 0));
            break;
        case ReqType::PH_HttpGetRequest:
        case ReqType::PH_HttpGetRequestBytes:
        case ReqType::PH_HttpPostRequest:
        case ReqType::PH_HttpGetRequestTexture:
            PooledHttpWrapper::CheckQueue(entry, runner);
            break;
        case ReqType::HttpGetRequestTexture:
            runner.StartRoutine(GetRequestTexture(entry->url, entry->textureCB, entry->retryTimes,
                                                  entry->errorCB, entry->timeOut, entry->webRequestCallBack,
                                                  0));
            break;
        default:
            break;
        }
    }
}

void HttpRequestService::Write(const std::string& line) {
    Log::LogFile(line, LogColor::Fuchsia);
}

} // namespace ZqFrame
