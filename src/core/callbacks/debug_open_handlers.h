#pragma once

#include "runtime/delegate.h"
#include "runtime/object.h"
#include "runtime/ref.h"

#include <vector>

namespace ZqFrame::Extensions::GameDebug {

class DebugCanvas;

using DebugOpenHandler = Engine::Delegate<void(Engine::Ref<DebugCanvas>)>;

/// The handlers that add their items whenever the debug overlay opens. The list lies below every floor, so
/// that any may register one and a closing VM may drop its scripts' own; the overlay runs them. Any thread.
class DebugOpenHandlers {
public:
    /// Registering one twice runs it twice.
    static void Add(const DebugOpenHandler& handler);
    /// Drops every handler whose target is of the type; handlers without a target stay.
    static void ClearHandlers(const Engine::Type& type);
    /// Drops every handler that calls a Lua function, for a restart of the VM that made them.
    static void ClearLuaHandlers();
    static int Count();
    /// A copy, so that a handler that runs may register or clear handlers.
    static std::vector<DebugOpenHandler> Snapshot();
};

} // namespace ZqFrame::Extensions::GameDebug
