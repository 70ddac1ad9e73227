/*
 * The script API is a flat table that is walked once, in order, for each new VM. Module rows open
 * and close scopes, and the rows between them register into the scope that is open at that point.
 * A marker row pulls in the game's own classes in place, and the time of the whole walk is logged.
 */
#include "client/client_lua_binder.h"

#include "client/client_game_system.h"
#include "core/log/diagnostic.h"
#include "core/system/zq_application.h"
#include "runtime/lifetime.h"
#include "script_interop/binding/api_entry.h"

namespace ZqPlugins {

using namespace Engine;

namespace {

void RegisterNestedCallbacks(LuaBinder& binder, const ApiEntry& entry) {
    for (const NestedCallback& callback : entry.callbacks) {
        binder.RegCallbackConstructor(std::string(callback.name), callback.type());
    }
    for (const ScriptVariable& variable : entry.variables) {
        binder.RegVar(std::string(variable.name), variable.reader, variable.writer);
    }
}

void RegisterClass(LuaBinder& binder, const ApiEntry& entry) {
    const Type& type = entry.type();
    // A row without a base passes null, so the class is registered with no parent.
    binder.BeginClass(type, entry.base ? &entry.base() : nullptr);
    binder.RegAllMembers();
    // The row's own members come after the registry's, while the class scope is still open.
    for (const MemberAccess& member : entry.members) {
        binder.RegMember(std::string(member.name), member.access);
    }
    RegisterNestedCallbacks(binder, entry);
    binder.EndClass();
}

/// The game's own rows of the script API.
std::span<const ApiEntry> GameClasses() {
    static const ApiEntry entries[] = {
        Api::Class<ZqFrame::ClientGameSystem>(),
    };
    return entries;
}

// Module and end rows must balance across the table, because each is handled alone and no row
// checks the nesting.
void RegisterEntry(LuaBinder& binder, const ApiEntry& entry) {
    switch (entry.kind) {
    case ApiEntry::Kind::Module:
        return binder.BeginModule(std::string(entry.name));
    case ApiEntry::Kind::EndModule:
        return binder.EndModule();
    case ApiEntry::Kind::Class:
        return RegisterClass(binder, entry);
    case ApiEntry::Kind::Library:
        binder.BeginStaticLibs(entry.type());
        binder.RegAllMembers();
        RegisterNestedCallbacks(binder, entry);
        return binder.EndStaticLibs();
    case ApiEntry::Kind::Enumeration:
        binder.BeginEnum(entry.type());
        return binder.EndEnum();
    case ApiEntry::Kind::Callback:
        return binder.RegCallbackConstructor(std::string(entry.name), entry.type());
    case ApiEntry::Kind::GameClasses:
        // The game's rows go through this same function, so they may be of other kinds too, but a
        // marker among them would recurse without end.
        for (const ApiEntry& game : GameClasses()) {
            RegisterEntry(binder, game);
        }
        return;
    }
}

} // namespace

void ClientLuaBinder::Bind(LuaState& L) {
    const float start = ZqFrame::ZqApplication::realtimeSinceStartup();
    LuaBinder& binder = L.Binder();
    // The depth is read before the root module opens. If a registration throws halfway, the guard
    // closes the scopes left open and the binder returns to the depth it had on entry.
    const ScopeExit closeScopes([&binder, depth = binder.ScopeDepth()] { binder.EndScopesDownTo(depth); });
    binder.BeginModule();
    for (const ApiEntry& entry : ScriptApi()) {
        RegisterEntry(binder, entry);
    }
    // Closes the root module opened before the loop; the guard then has nothing left to close when
    // the rows balance.
    binder.EndModule();
    const float cost = ZqFrame::ZqApplication::realtimeSinceStartup() - start;
    ZqFrame::Diagnostic::Level_Log("Register lua type cost time: {0}", {Value(cost)});
}

void ClientLuaBinder::Bind(const Value&) {
    ZqFrame::Diagnostic::Error("ClientLuaBinder 尚未生成绑定", true);
}

} // namespace ZqPlugins
