/*
 * Provides the game's own Lua settings as virtual overrides, so the host framework reads them
 * through its base classes and need not know these types. The two protected methods each make a
 * new settings object at every call, one for running scripts and one for the editor's folders.
 * Nothing is cached here, so a caller that needs one shared instance has to keep the one it gets.
 */
#pragma once

#include "lua_host/config/zq_lua_config.h"

/// The game's Lua settings: the bundle "luascript", the main module "Init" and the framework's script API.
class ZQ_CLASS ClientLuaConfig final : public LuaFramework::ZqLuaConfig {
public:
    // The unnamed parameter carries no data: its type alone states how strong the claim is.
    // `Priority2` has level 2, above the 0 of `PriorityBase`.
    ZQ_NATIVE static Engine::Ref<LuaFramework::ZqLuaConfig> bindConfig(ZqFrame::Priority2);

    class ZQ_CLASS ClientRuntimeConfig : public LuaFramework::LuaRuntimeConfig {
    public:
        std::string AppName() const override { return "pelindra"; }
        std::string LuaResDir() const override;
        std::string LuaScriptAssetBundleName() const override { return "luascript"; }
        ZQ_NATIVE void BindWrapper(Engine::LuaState& state) const override;
        bool LuaBundleMode() const override { return true; }
        bool EnablePBC() const override { return false; }
        bool EnablePB() const override { return false; }
        std::string StartMainLua() const override { return "Init"; }
        Engine::Ref<LuaFramework::LuaFileUtils> LuaLoader() const override;
    };

    class ZQ_CLASS ClientEditorConfig final : public LuaFramework::LuaEditorConfig {
    public:
        std::string DynamicAssetsFolder() const override { return "/Art"; }
        std::vector<std::string> GameLuaSourceDir() const override;
        std::string CompiledLuaSourceFolder() const override { return "/Art/LuaScript"; }
        std::string CompiledLuaTableDir() const override;
        std::string LuaTableDir() const override;
        std::string LuaBinderName() const override { return "ClientLuaBinder"; }
    };

protected:
    Engine::Ref<LuaFramework::LuaRuntimeConfig> LoadRuntimeConfig() override {
        return Engine::New<ClientRuntimeConfig>();
    }
    Engine::Ref<LuaFramework::LuaEditorConfig> LoadEditorConfig() override {
        return Engine::New<ClientEditorConfig>();
    }
};
