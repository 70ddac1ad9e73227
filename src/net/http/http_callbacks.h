#pragma once

#include "audio/audio_clip.h"
#include "bundle/bundle.h"
#include "core/callbacks/zq_callback.h"
#include "render/texture_2d.h"
#include "runtime/delegate.h"
#include "web/http_client.h"
#include "web/web_request.h"

#include <string>

namespace ZqFrame {

/// What the request routines hand back.
using TextCallback = ZqCallback::FunString;
using BytesCallback = Engine::Delegate<void(Engine::Bytes)>;
using BundleCallback = Engine::Delegate<void(Engine::Ref<Engine::Bundle>)>;
using TextureCallback = Engine::Delegate<void(Engine::Ref<Engine::Texture2D>)>;
using AudioClipCallback = Engine::Delegate<void(Engine::Ref<Engine::AudioClip>)>;

/// The kinds of sound file that an audio request names; the content decides how it is decoded.
enum class ZQ_ENUM AudioType { UNKNOWN = 0, WAV = 20, OGGVORBIS = 14, MPEG = 13 };
using WebRequestCallback = Engine::Delegate<void(Engine::Ref<Engine::WebRequest>)>;
using ClientRequestCallback = Engine::Delegate<void(Engine::Ref<Engine::HttpClientRequest>)>;

} // namespace ZqFrame
