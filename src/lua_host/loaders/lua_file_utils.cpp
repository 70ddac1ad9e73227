/*
 * Supplies the VM with script bytes through one current loader, held in a static handle that each
 * loader's constructor fills with itself. The typed `Instance()` functions make a loader on demand
 * and refuse one of another kind. Script names are reduced to a bare file name before lookup, so
 * folders play no part in telling scripts apart. The `AssetBundleLuaLoader` has to run
 * `Initialize` to its end before it can answer, whereas the `LuaLoader` and `ResourcesLuaLoader`
 * fetch a script at each read.
 */
#include "lua_host/loaders/lua_file_utils.h"

#include "assets/service/i_asset_service.h"
#include "bundle/asset.h"
#include "bundle/bundle.h"
#include "bundle/resources.h"
#include "core/log/log.h"
#include "core/services/services.h"
#include "core/utils/cipher/zq_util.h"
#include "host/application.h"
#include "lua_host/config/zq_lua_config.h"
#include "runtime/console.h"

namespace LuaFramework {

using namespace Engine;

namespace {

/// The current loader as a `Loader`, made when there is none. Throws when the current one is of another kind,
/// named by `kind`.
template <class Loader>
Ref<Loader> CurrentLoader(std::string_view kind) {
    if (!LuaFileUtils::instance()) {
        // The result can be dropped because the constructor registers the new loader as the
        // current one.
        New<Loader>();
    }
    const Ref<Loader> loader = LuaFileUtils::instance().template As<Loader>();
    if (!loader) {
        throw InvalidCastError("The current script loader is not " + std::string(kind) + ".");
    }
    return loader;
}

} // namespace

LuaFileUtils::LuaFileUtils() {
    // The loader made last wins and replaces the one before it, whatever its kind.
    _instance = this;
}

Steps LuaFileUtils::Initialize() {
    co_return;
}

void LuaFileUtils::Dispose() {
    // Only the current loader clears the handle, so disposing an old one late does not drop its
    // successor.
    if (_instance.Stored() == this) {
        _instance = nullptr;
    }
    searchPaths.clear();
}

std::optional<std::string> LuaFileUtils::FindFile(const std::string& fileName, bool) {
    // Accepts every name without looking, so for loaders that inherit this a missing script shows
    // only when `ReadFile` returns none.
    return ScriptKey(fileName);
}

std::optional<Bytes> LuaFileUtils::ReadFile(const std::string&, bool) {
    return std::nullopt;
}

std::string LuaFileUtils::FindFileError(const std::string& fileName) {
    // The leading line break and tab match the lines in which Lua's `require` lists the places it
    // has tried.
    return "\n\tno script '" + fileName + "'";
}

std::string LuaFileUtils::ScriptKey(std::string_view fileName) {
    const std::size_t slash = fileName.find_last_of("/\\");
    std::string key(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
    return key.ends_with(".lua") ? key : key + ".lua";
}

Bytes LuaFileUtils::Descramble(Bytes script) {
    const Ref<ZqLuaConfig> config = ZqLuaConfig::Instance();
    // Plain scripts must pass through untouched, as decrypting them would spoil their text.
    if (!config->EditorConfig()->EncryptLua()) {
        return script;
    }
    const Bytes key = config->RuntimeConfig()->LuaScriptKey();
    return ZqFrame::ZqUtil::Decrypt(script, key.empty() ? std::nullopt : std::optional(key));
}

AssetBundleLuaLoader::AssetBundleLuaLoader() {
    LuaBundleMode = LuaFrameworkConfig::LuaBundleMode();
}

Ref<AssetBundleLuaLoader> AssetBundleLuaLoader::Instance() {
    return CurrentLoader<AssetBundleLuaLoader>("an AssetBundleLuaLoader");
}

// Waits in three stages, yielding to the next frame in between: for the asset service, for the
// bundle's callback, and for the assets inside it. The map is filled only after the last wait, in
// one go.
Steps AssetBundleLuaLoader::Initialize() {
    const std::string bundleName = LuaFrameworkConfig::LuaScriptAssetBundleName();
    ZqFrame::Log::Info("AssetBundleLuaLoader Initialize load lua AssetBundle: " + bundleName);
    while (!ZqFrame::Services::GetService<ZqFrame::IAssetService>()) {
        ZqFrame::Log::Info("AssetBundleLuaLoader Initialize wait AssetService");
        co_yield NextFrame;
    }
    // The callback only raises the flag that the loop below polls, and its argument is ignored;
    // whether the load succeeded is judged by the request's bundle afterwards.
    const Ref<ZqFrame::AssetBundleLoadRequest> request =
        ZqFrame::Services::GetService<ZqFrame::IAssetService>()->LoadAssetBundle(
            bundleName, ZqFrame::AssetBundleLoadCallback(
                            Ref<Object>(this), [this](std::string) { luaScriptAssetsLoaded = true; }));
    while (!luaScriptAssetsLoaded) {
        ZqFrame::Log::Info("AssetBundleLuaLoader Initialize wait luaScriptAssetsLoaded");
        co_yield NextFrame;
    }
    const Ref<Bundle> bundle = request ? request->AB : nullptr;
    if (!bundle) {
        throw InvalidOperationError("The script bundle " + bundleName + " could not be loaded.");
    }

    ZqFrame::Log::Info("AssetBundleLuaLoader Initialize load lua Assets");
    const Ref<AssetRequest> assets = bundle->LoadAllAssetsAsync(TypeOf<TextAsset>());
    co_yield assets;

    ZqFrame::Log::Info("AssetBundleLuaLoader Initialize Add allAssets");
    // Without this, running `Initialize` again would find the scripts of the earlier run and
    // report them as duplicates.
    _allLuaFile.clear();
    for (const Ref<EngineObject>& asset : assets->Results()) {
        const Ref<TextAsset> script = asset.As<TextAsset>();
        // An asset that is not a text asset ends in the same error as a duplicate name.
        if (!script || _allLuaFile.contains(script->Name())) {
            throw InvalidOperationError("The script bundle holds two scripts named " + asset->Name() + ".");
        }
        // The asset's name is the key as it stands, so it must have the form that `ScriptKey`
        // gives, such as "util.lua", or lookups miss it.
        _allLuaFile[script->Name()] = script->Content();
    }
    // Set after the last script is stored, so a first run does not report ready with the map half
    // filled.
    _isRead = true;
    ZqFrame::Log::Info("AssetBundleLuaLoader Initialize end");
}

std::optional<std::string> AssetBundleLuaLoader::FindFile(const std::string& fileName, bool) {
    std::string key = ScriptKey(fileName);
    // Unlike the base, this tells a missing script at once. Before `Initialize` has filled the
    // map, every name is missing.
    return _allLuaFile.contains(key) ? std::optional(std::move(key)) : std::nullopt;
}

std::optional<Bytes> AssetBundleLuaLoader::ReadFile(const std::string& fileName, bool) {
    const std::string key = ScriptKey(fileName);
    const auto found = _allLuaFile.find(key);
    if (found == _allLuaFile.end()) {
        ZqFrame::Log::Warning("lua asset not find:" + key);
        return std::nullopt;
    }
    // Each read descrambles a copy, so a script that is run again reads the same text.
    return Descramble(found->second);
}

LuaLoader::LuaLoader() {
    LuaBundleMode = LuaFrameworkConfig::LuaBundleMode();
}

Ref<LuaLoader> LuaLoader::Instance() {
    return CurrentLoader<LuaLoader>("a LuaLoader");
}

// "c/util" is read from the asset "util.lua.bytes". A missing service, handle or text asset each
// gives none, without a message.
std::optional<Bytes> LuaLoader::ReadFile(const std::string& fileName, bool) {
    const Ref<ZqFrame::IAssetService> assets = ZqFrame::Services::GetService<ZqFrame::IAssetService>();
    if (!assets) {
        return std::nullopt;
    }
    const Ref<ZqFrame::LoadedAsset> handle =
        assets->LoadAssetSync(LuaFrameworkConfig::LuaScriptAssetBundleName(), ScriptKey(fileName) + ".bytes",
                              TypeOf<TextAsset>(), false);
    const Ref<TextAsset> script = handle ? handle->GetAsset<TextAsset>() : nullptr;
    if (!script) {
        return std::nullopt;
    }
    return Descramble(script->Content());
}

ResourcesLuaLoader::ResourcesLuaLoader() {
    LuaBundleMode = LuaFrameworkConfig::LuaBundleMode();
}

Ref<ResourcesLuaLoader> ResourcesLuaLoader::Instance() {
    return CurrentLoader<ResourcesLuaLoader>("a ResourcesLuaLoader");
}

std::optional<Bytes> ResourcesLuaLoader::ReadFile(const std::string& fileName, bool) {
    const std::string key = ScriptKey(fileName);
    // The folder and key are joined with nothing between them, so a folder needs its own closing
    // slash.
    const Ref<TextAsset> script = Resources::Load<TextAsset>(resourcesFolder + key);
    if (!script) {
        Console::LogWarning("load lua fail:" + key);
        return std::nullopt;
    }
    Console::Log("load lua:" + key);
    // Returned as stored: this loader does not call `Descramble`, whatever the configuration says.
    return script->Content();
}

} // namespace LuaFramework
