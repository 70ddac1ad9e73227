#pragma once

#include "reflect/markers.h"

namespace ZqFrame {

/// The kind of a queued request: 0 to 3 go over the engine's web request, 4 to 7 over the pooled client.
/// The pooled client's kinds are also known by their older "CK_" names.
enum class ZQ_ENUM ReqType {
    HttpGetRequest = 0,
    HttpGetRequestBytes = 1,
    HttpPostRequest = 2,
    HttpGetRequestTexture = 3,
    PH_HttpGetRequest = 4,
    PH_HttpGetRequestBytes = 5,
    PH_HttpPostRequest = 6,
    PH_HttpGetRequestTexture = 7,
    CK_HttpGetRequest = 4,
    CK_HttpGetRequestBytes = 5,
    CK_HttpPostRequest = 6,
    CK_HttpGetRequestTexture = 7,
};

} // namespace ZqFrame
