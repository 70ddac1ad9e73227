/*
 * Gives test scripts a way to ask for a callback of a chosen type by name and to have callbacks
 * called with awkward values. A name is looked up in a fixed table of types, and the type found
 * goes with the Lua function to the delegate factory, whose result is returned as it is.
 */
#include "script_interop/callback_probe.h"

#include "lua/lua_state.h"
#include "math/vector.h"
#include "scene/scene_object.h"
#include "script_interop/delegates/callback_types.h"
#include "script_interop/delegates/delegate_factory.h"

namespace Testing {

using namespace Engine;

namespace {

// Built on the first call and kept, so it stores addresses of type descriptions that have to
// outlive it. A new kind needs only an entry here.
const std::map<std::string, const Type*, std::less<>>& Kinds() {
    static const std::map<std::string, const Type*, std::less<>> kinds = {
        {"Action", &TypeOf<Engine::Action>()},
        {"Action_bool", &TypeOf<ZqLua::ActionBool>()},
        {"Action_string", &TypeOf<ZqLua::ActionString>()},
        {"Func_bool", &TypeOf<ZqLua::FuncBool>()},
        {"Action_float", &TypeOf<ZqLua::ActionFloat>()},
        {"Action_Engine_EngineObject_string", &TypeOf<ZqLua::ActionObjectString>()},
        {"TransformAction", &TypeOf<ZqLua::Action<const Ref<Transform>&>>()},
        {"SceneObjectAction", &TypeOf<ZqLua::Action<Ref<SceneObject>>>()},
        {"DoubleAction", &TypeOf<ZqLua::Action<double>>()},
        {"OptionalAction", &TypeOf<ZqLua::Action<std::optional<int>>>()},
        {"MapFunc", &TypeOf<ZqLua::Func<std::map<std::string, int>>>()},
        {"CountFunc", &TypeOf<ZqLua::Func<int, const Ref<Transform>&, const std::string&>>()},
        {"VectorFunc", &TypeOf<ZqLua::Func<Vector3>>()},
        {"FlagFunc", &TypeOf<ZqLua::Func<bool, const Ref<SceneObject>&>>()},
        {"ComponentFunc", &TypeOf<ZqLua::Func<Ref<Component>, const Ref<SceneObject>&>>()},
        {"TextFunc", &TypeOf<ZqLua::Func<std::string, const Ref<SceneObject>&>>()},
        {"TransformFunc", &TypeOf<ZqLua::Func<Ref<Transform>, const Ref<SceneObject>&>>()},
        {"TwoLongs", &TypeOf<ZqLua::Action<std::int64_t, std::int64_t>>()},
        {"AnyValue", &TypeOf<ZqLua::Action<const Value&>>()},
    };
    return kinds;
}

} // namespace

Ref<Callable> CallbackProbe::Convert(const std::string& kind, const Ref<LuaFunction>& func) {
    const auto found = Kinds().find(kind);
    // An unknown name raises an error, so a typing mistake in a script can't pass for a conversion
    // that gave null.
    if (found == Kinds().end()) {
        throw ArgumentError("no callback kind " + kind);
    }
    return DelegateFactory::CreateDelegate(*found->second, func);
}

void CallbackProbe::CallNearTheLimit(const Delegate<void(std::int64_t, std::int64_t)>& callback) {
    constexpr std::int64_t limit = std::int64_t(1) << 53;
    // A double holds 9007199254740992 but not 9007199254740993, which rounds to the former. Passed
    // as plain Lua numbers the two would compare equal, so a script can tell by comparing them
    // whether the 64-bit values arrived intact.
    callback(limit + 1, limit);
}

void CallbackProbe::CallWithEveryKind(const Delegate<void(const Value&)>& callback) {
    // The same callback gets a different kind each time, so the conversion has to follow the value
    // and not the declared parameter.
    callback(Value("text"));
    callback(Value(7));
    callback(Value(SceneObject::MakeDetached("Thing")));
}

} // namespace Testing
