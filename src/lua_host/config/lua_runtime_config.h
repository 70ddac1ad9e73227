#pragma once

#include "runtime/bytes.h"
#include "runtime/ref.h"

#include <string>
#include <vector>

namespace Engine {
class LuaState;
}

namespace LuaFramework {

class LuaFileUtils;

/// What the Lua host needs to know at run time. The game's configuration answers each.
class ZQ_CLASS LuaRuntimeConfig : public Engine::Object {
public:
    virtual std::string AppName() const = 0;
    /// Where downloaded scripts and the debugger's files would live.
    virtual std::string LuaResDir() const = 0;
    virtual std::string LuaScriptAssetBundleName() const = 0;
    /// Registers the script API into a new VM.
    ZQ_NATIVE virtual void BindWrapper(Engine::LuaState& state) const = 0;
    /// Scripts come from the script bundle.
    virtual bool LuaBundleMode() const = 0;
    /// The protocol-buffer modules, which this build does not have.
    virtual bool EnablePBC() const = 0;
    virtual bool EnablePB() const = 0;
    /// The module whose chunk returns the main function.
    virtual std::string StartMainLua() const = 0;
    virtual Engine::Ref<LuaFileUtils> LuaLoader() const = 0;
    /// The key that the scripts are scrambled with; empty for the keyless form.
    virtual Engine::Bytes LuaScriptKey() const { return {}; }
};

/// The settings of the tools that prepare scripts: source and output folders, the binder of the script API
/// and the class lists of its generator. The running host reads only `EncryptLua` and `LuaTableDir`.
class ZQ_CLASS LuaEditorConfig : public Engine::Object {
public:
    /// The framework's own scripts, under the engine's data folder.
    virtual std::string ZqLuaFolder() const { return "/Source/ZqLuaFrame/Scripts/ZqLua"; }
    virtual std::string DynamicAssetsFolder() const { return {}; }
    /// The folders of the game's scripts.
    virtual std::vector<std::string> GameLuaSourceDir() const { return {}; }
    virtual std::string CompiledLuaSourceFolder() const { return {}; }
    virtual std::string CompiledLuaTableDir() const { return {}; }
    /// The folder of the script tables.
    virtual std::string LuaTableDir() const = 0;
    /// The short class name of the binder that registers the script API.
    virtual std::string LuaBinderName() const { return {}; }
    virtual std::vector<std::string> WrapperCustomList() const { return {}; }
    virtual std::vector<std::string> WrapperCustomBaseTypes() const { return {}; }
    virtual std::vector<std::string> WrapperDynamicList() const { return {}; }
    virtual std::vector<std::string> WrapperDelegateList() const { return {}; }
    virtual std::vector<std::string> WrapperStaticList() const { return {}; }
    virtual bool CompileLua() const { return false; }
    /// The scripts in the bundle are scrambled.
    virtual bool EncryptLua() const { return true; }
};

} // namespace LuaFramework
