#pragma once

#include "runtime/bytes.h"
#include "runtime/containers.h"
#include "runtime/steps.h"

#include <optional>
#include <string>
#include <vector>

namespace LuaFramework {

/// Where the VM's scripts come from. The current loader answers every `require` and file run of the VM;
/// making one makes it the current one, and disposing it lets the next request make a new one.
class ZQ_CLASS LuaFileUtils : public Engine::Object {
public:
    LuaFileUtils();

    /// The current loader, or none.
    ZQ_PROPERTY static Engine::Ref<LuaFileUtils> instance() { return _instance; }

    bool LuaBundleMode = false;
    std::vector<std::string> searchPaths;

    /// Gets the scripts ready. The base has nothing to get.
    virtual Engine::Steps Initialize();
    /// Whether `Initialize` has finished, so that a VM can be built on it.
    ZQ_PROPERTY virtual bool IsReady() const { return true; }
    virtual void Dispose();

    /// The name under which the script is known, or none when there is no such script.
    virtual std::optional<std::string> FindFile(const std::string& fileName, bool bLuaFile);
    virtual std::optional<Engine::Bytes> ReadFile(const std::string& fileName, bool bLuaFile);
    virtual std::string FindFileError(const std::string& fileName);

    /// The last component of a script's path or module name, with ".lua".
    static std::string ScriptKey(std::string_view fileName);

protected:
    /// Undoes the scrambling of a stored script when the configuration says that scripts are scrambled.
    static Engine::Bytes Descramble(Engine::Bytes script);

private:
    static inline Engine::Ref<LuaFileUtils> _instance;
};

/// Reads the whole script bundle into memory at each VM start and answers from there: `a.b.util`,
/// `c/util` and `util` all find `util.lua`.
class ZQ_CLASS AssetBundleLuaLoader : public LuaFileUtils {
public:
    AssetBundleLuaLoader();

    /// The current loader, made when there is none.
    ZQ_PROPERTY static Engine::Ref<AssetBundleLuaLoader> Instance();

    Engine::Steps Initialize() override;
    bool IsReady() const override { return luaScriptAssetsLoaded && _isRead; }
    std::optional<std::string> FindFile(const std::string& fileName, bool bLuaFile) override;
    std::optional<Engine::Bytes> ReadFile(const std::string& fileName, bool bLuaFile) override;

    /// The scripts by file name.
    ZQ_PROPERTY const Engine::OrderedMap<std::string, Engine::Bytes>& allLuaFile() const {
        return _allLuaFile;
    }

    bool luaScriptAssetsLoaded = false;

private:
    Engine::OrderedMap<std::string, Engine::Bytes> _allLuaFile;
    bool _isRead = false;
};

/// Reads each script when it is asked for, from the text asset of its file name + ".bytes" in the script
/// bundle.
class ZQ_CLASS LuaLoader : public LuaFileUtils {
public:
    LuaLoader();

    ZQ_PROPERTY static Engine::Ref<LuaLoader> Instance();

    std::optional<Engine::Bytes> ReadFile(const std::string& fileName, bool bLuaFile) override;
};

/// Reads scripts from the package's built-in resources.
class ZQ_CLASS ResourcesLuaLoader : public LuaFileUtils {
public:
    ResourcesLuaLoader();

    ZQ_PROPERTY static Engine::Ref<ResourcesLuaLoader> Instance();

    std::optional<Engine::Bytes> ReadFile(const std::string& fileName, bool bLuaFile) override;

    std::string resourcesFolder;
};

} // namespace LuaFramework
