/*
 * Tells a player whether a sound repeats or plays once.
 */
#pragma once

#include "reflect/markers.h"

namespace ZqPlugins {

enum class ZQ_ENUM ZqAudioPlayManagerType { LOOP, ONCE };

} // namespace ZqPlugins
