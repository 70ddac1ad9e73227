#pragma once

#include "runtime/event.h"

namespace ZqFrame {

/// The base of the framework's event data; it carries nothing itself.
class ZQ_CLASS ZqEventArgs : public Engine::Object {};

/// What the framework's events call: the sender and the event's data.
using ZqEventHandler = Engine::Delegate<void(Engine::Ref<Engine::Object>, Engine::Ref<ZqEventArgs>)>;
/// A list of `ZqEventHandler`s.
using ZqEvent = Engine::Event<void(Engine::Ref<Engine::Object>, Engine::Ref<ZqEventArgs>)>;

} // namespace ZqFrame
