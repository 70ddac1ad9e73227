/*
 * Keeps one process-wide list of handlers behind one mutex, which each public method holds for its
 * whole body. Nothing here calls a handler, so no handler runs with the mutex held.
 */
#include "core/callbacks/debug_open_handlers.h"

#include "lua/lua_handles.h"

#include <mutex>

namespace ZqFrame::Extensions::GameDebug {
namespace {

// Built at the first call, so a static initialiser in another file can register before this file's
// own globals would be ready.
std::vector<DebugOpenHandler>& Handlers() {
    static std::vector<DebugOpenHandler> handlers;
    return handlers;
}

std::mutex& HandlersLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

void DebugOpenHandlers::Add(const DebugOpenHandler& handler) {
    const std::lock_guard guard(HandlersLock());
    Handlers().push_back(handler);
}

void DebugOpenHandlers::ClearHandlers(const Engine::Type& type) {
    const std::lock_guard guard(HandlersLock());
    std::vector<DebugOpenHandler>& handlers = Handlers();
    // Goes from the back, since an erase shifts only elements already checked: erasing index 1 of
    // 3 moves 2 down to 1, and the loop continues at 0.
    for (std::size_t i = handlers.size(); i-- > 0;) {
        const Engine::Ref<Engine::Object> target = handlers[i].Target();
        if (target && target->GetType().IsA(type)) {
            handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void DebugOpenHandlers::ClearLuaHandlers() {
    const std::lock_guard guard(HandlersLock());
    std::erase_if(Handlers(), [](const DebugOpenHandler& handler) {
        // The pointer form of the cast gives null for another kind of callable instead of
        // throwing.
        return dynamic_cast<const Engine::LuaDelegate*>(handler.GetCallable().Stored()) != nullptr;
    });
}

int DebugOpenHandlers::Count() {
    const std::lock_guard guard(HandlersLock());
    return static_cast<int>(Handlers().size());
}

std::vector<DebugOpenHandler> DebugOpenHandlers::Snapshot() {
    const std::lock_guard guard(HandlersLock());
    return Handlers();
}

} // namespace ZqFrame::Extensions::GameDebug
