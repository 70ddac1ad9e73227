/*
 * Fills queue entries for the request service: the base constructor stores the settings and calls
 * `HttpRequestServiceMono::TryInit`, while the pooled form passes an empty base callback and keeps
 * its own in `phCB`.
 */
#include "net/http/req_queue_obj.h"

#include "net/http/http_request_service_mono.h"

namespace ZqFrame {

ReqQueueObj::ReqQueueObj(std::string url, int retryTimes, int timeOut, WebRequestCallback webRequestCallBack)
    : url(std::move(url)),
      retryTimes(retryTimes),
      timeOut(timeOut),
      webRequestCallBack(std::move(webRequestCallBack)) {
    HttpRequestServiceMono::TryInit();
}

PHReqQueueObj::PHReqQueueObj(std::string url, int retryTimes, int timeOut, ClientRequestCallback reqCB)
    : ReqQueueObj(std::move(url), retryTimes, timeOut, {}), phCB(std::move(reqCB)) {}

} // namespace ZqFrame
