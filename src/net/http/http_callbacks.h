#pragma once

#include "bundle/bundle.h"
#include "core/callbacks/zq_callback.h"
#include "runtime/delegate.h"
#include "web/http_client.h"
#include "web/web_request.h"

#include <string>

namespace ZqFrame {

/// What the request routines hand back.
using TextCallback = ZqCallback::FunString;
using BytesCallback = Engine::Delegate<void(Engine::Bytes)>;
using BundleCallback = Engine::Delegate<void(Engine::Ref<Engine::Bundle>)>;
using WebRequestCallback = Engine::Delegate<void(Engine::Ref<Engine::WebRequest>)>;
using ClientRequestCallback = Engine::Delegate<void(Engine::Ref<Engine::HttpClientRequest>)>;

} // namespace ZqFrame
