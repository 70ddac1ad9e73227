#pragma once

#include "reflect/markers.h"
#include "runtime/bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZqFrame {

/// What a request and its answer looked like, for scripts that record them.
struct ZQ_DATA PairsMsg {
    int msgIndex = 0;
    std::string url;
    bool response = false;
    int retryTimes = 0;
    std::string error;
    std::string sendData;
    std::string receiveData;
    float recordTime = 0;
    float receiveTimeDelta = 0;
};

struct ZQ_DATA PairsSocket {
    std::int64_t cmd = 0;
    std::string dataSend;
    std::string dataReceive;
    bool response = false;
    std::string error;
    float recordTime = 0;
    float receiveTimeDelta = 0;
};

/// Hooks where scripts may record traffic. The framework records nothing, so the lists stay empty.
class ZQ_CLASS NetAnalysisUtil {
public:
    static inline std::vector<PairsMsg> httpMsgLs;
    static inline std::vector<PairsSocket> socketMsgLs;

    static void HttpRequest(int /*index*/, const std::string& /*url*/, const std::string& /*sendData*/) {}
    static void HttpRequestData(int /*index*/, const std::string& /*url*/,
                                const Engine::Bytes& /*sendData*/) {}
    static void HttpResponse(int /*index*/, const std::string& /*url*/, int /*retryTimes*/,
                             const std::string& /*error*/, const std::string& /*receiveData*/) {}
    static void GameSocketRequest(std::int64_t /*cmd*/, const std::string& /*data*/) {}
    static void GameSocketRespones(std::int64_t /*cmd*/, const std::string& /*data*/) {}
};

} // namespace ZqFrame
