/*
 * The script host's settings are split in two: the runtime part supplies the script folder, the VM
 * bindings and the loader, and the editor part lists source and table folders. Both build their
 * paths from the application's folders at each call.
 */
#include "client/client_lua_config.h"

#include "client/client_lua_binder.h"
#include "host/application.h"
#include "lua_host/loaders/lua_file_utils.h"
#include "runtime/format.h"
#include "script_interop/delegates/delegate_factory.h"
#include "script_interop/reflection/reflection_register.h"

using namespace Engine;

namespace {

[[maybe_unused]] const bool isBound =
    ZqFrame::ConfigBindings<LuaFramework::ZqLuaConfig>::Offer<ZqFrame::Priority2>(
        [] { return ClientLuaConfig::bindConfig(ZqFrame::Priority2()); });

} // namespace

Ref<LuaFramework::ZqLuaConfig> ClientLuaConfig::bindConfig(ZqFrame::Priority2) {
    return New<ClientLuaConfig>();
}

std::string ClientLuaConfig::ClientRuntimeConfig::LuaResDir() const {
    // With the data folder "/data/app" and the system folder "Android", this gives
    // "/data/app/Android/Lua".
    return Format("{0}/{1}/Lua", Application::PersistentDataPath(), LuaFramework::LuaConst::osDir);
}

void ClientLuaConfig::ClientRuntimeConfig::BindWrapper(LuaState& state) const {
    // The delegate factory is set first, so it is in place while both registrations run; the
    // reflection binding then precedes the class tables.
    state.CallbackFactory = &DelegateFactory::CreateDelegate;
    ReflectionRegister::Register(state);
    ZqPlugins::ClientLuaBinder::Bind(state);
}

Ref<LuaFramework::LuaFileUtils> ClientLuaConfig::ClientRuntimeConfig::LuaLoader() const {
    // Every call hands out the loader's shared instance, not a new one.
    return LuaFramework::AssetBundleLuaLoader::Instance();
}

std::vector<std::string> ClientLuaConfig::ClientEditorConfig::GameLuaSourceDir() const {
    const std::string data = Application::DataPath();
    return {data + "/Source/ZqLuaFrame/Lua", data + "/Source/ZqLuaFrame/Scripts/Lua",
            data + "/Source/Client/AppClientLua", data + "/Source/Client/LibSystemLua",
            data + "/Source/Client/EntryLua"};
}

std::string ClientLuaConfig::ClientEditorConfig::CompiledLuaTableDir() const {
    return Format("{0}/Art/LuaTable", Application::DataPath());
}

std::string ClientLuaConfig::ClientEditorConfig::LuaTableDir() const {
    // A data path of "/proj" gives "/proj/Scripts/pelindra/LuaTable", apart from the compiled
    // tables in "/proj/Art/LuaTable".
    return Format("{0}/Scripts/{1}/LuaTable", Application::DataPath(), "pelindra");
}
